#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"

struct ImGuiIO;

namespace engine {

/// Decides which input is meant for the immediate-mode controls, and passes it on to Dear ImGui. That reads
/// one pointer and one state a frame, so quick taps and keystrokes are spread over frames here.
class GuiInput {
public:
    static void MapKeys(ImGuiIO& io);

    /// Whether the game must not see the event. A key's release is never taken, so that none sticks.
    bool Take(const InputEvent& event);
    /// Before each of Dear ImGui's frames.
    void Feed(ImGuiIO& io);

    std::vector<Rect> occupied;  ///< The controls on show, in the pixels that pointers use.
    bool isTyping = false;

private:
    bool TakePointer(const PointerEvent& event);
    bool IsOccupied(Vec2 pixel) const;
    /// False when the frame can hold no further change.
    bool Apply(const InputEvent& event, ImGuiIO& io);

    std::deque<InputEvent> queue;
    std::optional<PointerId> holder;  ///< The pointer that went down on a control.
    bool isKeyDown = false;
};

}  // namespace engine
