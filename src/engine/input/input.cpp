/*
 * Collects events as they are posted and turns them once a frame into the state that the game
 * reads. BeginFrame moves the queue into the current events, then derives the key sets and tilt
 * from those alone, so an intercepted event changes none of them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

#include "engine/core/data_node.h"

namespace engine {

std::optional<Key> FindKey(std::string_view name) {
    // The order must be that of Key, because a name's index is cast to the enumerator; the
    // assertion checks only the count.
    constexpr auto kNames =
        std::to_array<std::string_view>({"Left", "Right", "Up", "Down", "W", "A", "S", "D", "Space", "Enter",
                                         "Escape", "Tab", "Backspace", "Delete", "Home", "End", "Control"});
    static_assert(kNames.size() == static_cast<std::size_t>(Key::Count));

    const auto* found = std::ranges::find(kNames, name);
    if (found == kNames.end()) return std::nullopt;
    return static_cast<Key>(found - kNames.begin());
}

void Decode(const DataNode& node, Key& out) {
    const std::optional<Key> key = FindKey(node.Text());
    if (!key) node.Fail("'" + node.Text() + "' is not a key");
    out = *key;
}

void Input::Post(InputEvent event) { queued.push_back(std::move(event)); }

void Input::BeginFrame(const std::function<bool(const InputEvent&)>& intercept) {
    current.clear();
    // The intercept must not call Post, which would grow the vector being walked.
    for (InputEvent& event : queued) {
        if (!intercept || !intercept(event)) current.push_back(std::move(event));
    }
    queued.clear();

    // Presses last one frame, while held keys and tilt carry over.
    pressed.reset();
    for (const InputEvent& event : current) {
        if (const auto* lean = std::get_if<TiltEvent>(&event)) tilt = lean->x;
        const auto* key = std::get_if<KeyEvent>(&event);
        if (!key || key->repeat) continue;
        held[Slot(key->key)] = key->down;
        // Down and up in one frame leave the key pressed but not held.
        if (key->down) pressed.set(Slot(key->key));
    }
}

}  // namespace engine
