#pragma once

#include <bitset>
#include <functional>
#include <span>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class DataNode;

/// By its name, as for `FindKey`.
void Decode(const DataNode& node, Key& out);

/// The player's input as it stands in this frame.
class Input {
public:
    /// Queues an event for the next frame.
    void Post(InputEvent event);
    /// Makes the queued events the current ones, except those that `intercept` keeps for itself.
    void BeginFrame(const std::function<bool(const InputEvent&)>& intercept = {});

    std::span<const InputEvent> Events() const { return current; }
    /// Also true for the one frame of a tap that was shorter than a frame.
    bool IsHeld(Key key) const { return held[Slot(key)] || pressed[Slot(key)]; }
    /// Went down in this frame; a key's auto-repeat does not count.
    bool WasPressed(Key key) const { return pressed[Slot(key)] && !reserved[Slot(key)]; }

    /// For a dialogue that lies over the game: a reserved key's presses show only in `WasReservedPressed`.
    void SetReserved(Key key, bool isReserved) { reserved[Slot(key)] = isReserved; }
    bool WasReservedPressed(Key key) const { return pressed[Slot(key)] && reserved[Slot(key)]; }

    /// The latest `TiltEvent`.
    float Tilt() const { return tilt; }

private:
    using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

    static std::size_t Slot(Key key) { return static_cast<std::size_t>(key); }

    std::vector<InputEvent> queued;
    std::vector<InputEvent> current;
    KeySet held;
    KeySet pressed;
    KeySet reserved;
    float tilt = 0;
};

}  // namespace engine
