/*
 * Keeps a list of timed callbacks and moves them on with each Advance. Stopping or finishing a
 * tween just empties its owner; the entry is erased after a walk, so a callback can stop tweens
 * without invalidating the iterator.
 */
#include "engine/scene/tweens.h"

#include <cmath>
#include <utility>

namespace engine {

void Tweens::Start(const Referable& owner, Tween tween) { entries.push_back({&owner, std::move(tween)}); }

void Tweens::Stop(const Referable& owner) {
    for (Entry& entry : entries) {
        if (entry.owner.Get() == &owner) entry.owner = {};
    }
}

void Tweens::Advance(float seconds, Faults& faults) {
    // Those that a callback starts wait for the next frame.
    auto entry = entries.begin();
    for (std::size_t left = entries.size(); left > 0; --left, ++entry) {
        if (entry->owner) Advance(*entry, seconds, faults);
    }
    entries.remove_if([](const Entry& each) { return !each.owner; });
}

void Tweens::Advance(Entry& entry, float seconds, Faults& faults) {
    Tween& tween = entry.tween;
    entry.elapsed += seconds;
    if (entry.elapsed < tween.delay) return;
    // Emptied before the call, so it runs once even though a ping-pong tween passes here on every
    // step.
    if (tween.onStart) faults.Guard(std::exchange(tween.onStart, nullptr));

    float progress = tween.seconds > 0 ? (entry.elapsed - tween.delay) / tween.seconds : 1;
    if (tween.pingPong) {
        progress = std::fmod(progress, 2.0f);
        entry.elapsed = tween.delay + progress * tween.seconds;  // Or it would lose precision over the hours.
        // Folds 0..2 into there and back: 0.5 stays 0.5, while 1.5 becomes 0.5 on the return.
        progress = 1 - std::abs(progress - 1);
    }
    if (entry.owner && tween.onStep) faults.Guard([&] { tween.onStep(Eased(tween.ease, progress)); });
    if (tween.pingPong || progress < 1 || !entry.owner) return;

    // Cleared first, so the tween already counts as ended when onComplete runs.
    entry.owner = {};
    if (tween.onComplete) faults.Guard(tween.onComplete);
}

}  // namespace engine
