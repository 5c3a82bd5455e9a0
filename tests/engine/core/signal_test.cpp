/*
 * Checks what Signal does when owners, listeners or the signal itself go away, even in the middle
 * of Emit.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct Owner : Referable {};

TEST(Signal, ListenerDiesWithItsOwner) {
    Signal<int> signal;
    int sum = 0;
    auto owner = std::make_unique<Owner>();
    const Ref<Owner> ref = owner.get();
    signal.Connect(*owner, [&](int value) { sum += value; });

    signal.Emit(1);
    owner.reset();
    signal.Emit(10);

    EXPECT_EQ(sum, 1);
    EXPECT_FALSE(ref);
    EXPECT_THROW(*ref, std::logic_error);
}

TEST(Signal, ListenerMayReplaceTheListeners) {
    Signal<> signal;
    Owner owner;
    std::string heard;
    // Forty characters are too long to be stored inside the string itself, so they lie on the heap
    // and a captured copy freed too early is more likely to show.
    signal.Connect(owner, [&, name = std::string(40, 'a')] {
        signal.Clear();
        signal.Connect(owner, [&] { heard += 'c'; });
        heard += name.front();  // The running listener must still own its captures.
    });
    signal.Connect(owner, [&] { heard += 'b'; });

    signal.Emit();
    // Clear also silences 'b', which was still to come, and 'c' has to wait for the next Emit.
    EXPECT_EQ(heard, "a");
    signal.Emit();
    EXPECT_EQ(heard, "ac");
}

TEST(Signal, ListenerMayDestroyTheSignal) {
    auto signal = std::make_unique<Signal<>>();
    Owner owner;
    signal->Connect(owner, [&] { signal.reset(); });
    signal->Connect(owner, [] { FAIL() << "heard a signal that is gone"; });
    // After the first listener Emit must neither touch the signal nor go on to the second.
    signal->Emit();
}

}  // namespace
}  // namespace engine
