#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

/// Turns a window's SDL events into input events. Every Down that it posts is followed by exactly one Up or
/// Cancel, and every key that goes down comes up.
class SdlEventTranslator {
public:
    /// The mouse is reported in window units, which a high-density display makes larger than pixels.
    void SetWindowSize(Vec2 units, Vec2 pixels);
    void Translate(const SDL_Event& event, Input& input);

private:
    /// The touch device, and its own number for the finger.
    using FingerKey = std::pair<std::int64_t, std::int64_t>;
    struct Finger {
        PointerId pointer = 0;
        Vec2 position{0};
    };

    Vec2 MousePosition(int x, int y) const;
    void OnMouseButton(const SDL_Event& event, Input& input);
    void OnFinger(const SDL_Event& event, Input& input);
    void OnKey(const SDL_Event& event, Input& input);
    void ReleaseEverything(Input& input);

    Vec2 unitSize{1};
    Vec2 pixelSize{1};
    Vec2 mouse{0};
    bool mouseHeld = false;
    std::map<FingerKey, Finger> fingers;
    PointerId nextPointer = 0;
    std::set<Key> heldKeys;
};

}  // namespace engine
