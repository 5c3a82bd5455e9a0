/*
 * Sorts input between the game and the controls, and replays the controls' share to Dear ImGui at
 * a pace it can follow. Take is called for an event as it arrives, answers whether it is kept from
 * the game, and queues what the controls need. Feed then runs before a Dear ImGui frame and
 * applies queued events until one of them uses the frame up. The answers depend on `occupied` and
 * `isTyping`, which the owner must keep current; the rectangles are y up like the pointers, while
 * Gui collects its own y down.
 */
#include "engine/ui/immediate/gui_input.h"

#include <imgui.h>

#include <array>
#include <utility>

namespace engine {
namespace {

using Phase = PointerEvent::Phase;

/// Off every window, however tall.
const Vec2 kNowhere{-1e5f};

constexpr auto kKeys = std::to_array<std::pair<Key, ImGuiKey>>({
    {Key::Left, ImGuiKey_LeftArrow},
    {Key::Right, ImGuiKey_RightArrow},
    {Key::Home, ImGuiKey_Home},
    {Key::End, ImGuiKey_End},
    {Key::Backspace, ImGuiKey_Backspace},
    {Key::Delete, ImGuiKey_Delete},
    {Key::Enter, ImGuiKey_Enter},
    {Key::Escape, ImGuiKey_Escape},
});

/// In the order of `EditCommand`.
constexpr std::array kShortcuts{ImGuiKey_A, ImGuiKey_C, ImGuiKey_X, ImGuiKey_V};

}  // namespace

void GuiInput::MapKeys(ImGuiIO& io) {
    // Maps each key to its own number, so that Apply can index KeysDown by ImGuiKey directly.
    for (ImGuiKey key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
}

bool GuiInput::Take(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) return TakePointer(*pointer);
    if (const auto* wheel = std::get_if<WheelEvent>(&event)) return IsOccupied(wheel->position);
    if (!isTyping) return false;

    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        // Repeats that queued up would go on deleting after the key's release.
        if (key->down && (!key->repeat || queue.empty())) queue.push_back(event);
        return key->down;
    }
    if (!std::holds_alternative<TextEvent>(event) && !std::holds_alternative<EditCommand>(event))
        return false;
    queue.push_back(event);
    return true;
}

bool GuiInput::TakePointer(const PointerEvent& event) {
    const auto send = [&](Phase phase, Vec2 position) {
        queue.emplace_back(PointerEvent{phase, event.pointer, position});
    };
    // The pointer that pressed a control stays with the controls until it is lifted or cancelled,
    // even when it slides off them.
    if (holder == event.pointer) {
        // A cancelled press is released far from the control, so it does not count as a click.
        send(event.phase, event.phase == Phase::Cancel ? kNowhere : event.position);
        // A lifted finger hovers over nothing, so it is moved away, but only after the release has
        // been seen in place. The mouse stays where it is.
        if (event.phase == Phase::Up && event.pointer != kMousePointer) send(Phase::Move, kNowhere);
        if (event.phase == Phase::Up || event.phase == Phase::Cancel) holder.reset();
        return true;
    }

    const bool isOnControl = event.phase == Phase::Down && IsOccupied(event.position);
    // With a holder, a second pointer is not passed on, as Dear ImGui follows just one; its press
    // on a control is still kept from the game.
    if (holder || occupied.empty()) return isOnControl;
    if (isOnControl) {
        holder = event.pointer;
        send(Phase::Down, event.position);
    } else if (event.phase == Phase::Down && isTyping) {
        // A press elsewhere is the game's, but it also ends the typing.
        send(Phase::Down, kNowhere);
        send(Phase::Up, kNowhere);
    } else if (event.pointer == kMousePointer) {
        // Passed on for hovering, yet the game sees the movement as well.
        send(Phase::Move, event.phase == Phase::Cancel ? kNowhere : event.position);
    }
    return isOnControl;
}

bool GuiInput::IsOccupied(Vec2 pixel) const {
    return std::ranges::any_of(occupied, [&](const Rect& rect) { return rect.Contains(pixel); });
}

void GuiInput::Feed(ImGuiIO& io) {
    // A key is held for one frame and released in the next, with nothing else applied. Two queued
    // Backspaces thus go down in frames 1 and 3, and count as two presses.
    if (std::exchange(isKeyDown, false)) {
        std::ranges::fill(io.KeysDown, false);
        io.KeyCtrl = io.KeyShift = false;
        return;
    }
    // The event that fills the frame is popped too, since the loop's step runs before its
    // condition is tested.
    for (bool hasRoom = true; hasRoom && !queue.empty(); queue.pop_front())
        hasRoom = Apply(queue.front(), io);
}

bool GuiInput::Apply(const InputEvent& event, ImGuiIO& io) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        // Pointers count y upwards and Dear ImGui downwards.
        io.MousePos = {pointer->position.x, io.DisplaySize.y - pointer->position.y};
        // Moves can share a frame, the last one winning. A press or release ends it, so a tap
        // within one frame still shows as down and then up.
        if (pointer->phase == Phase::Move) return true;
        io.MouseDown[0] = pointer->phase == Phase::Down;
        return false;
    }
    if (const auto* typed = std::get_if<TextEvent>(&event)) {
        io.AddInputCharactersUTF8(typed->text.c_str());
        return false;
    }

    if (const auto* command = std::get_if<EditCommand>(&event)) {
        // Indexed by the command's value, so the table must follow the order of the enum.
        io.KeysDown[kShortcuts.at(static_cast<std::size_t>(*command))] = io.KeyCtrl = true;
    } else {
        const auto& stroke = std::get<KeyEvent>(event);
        const auto* known = std::ranges::find(kKeys, stroke.key, &std::pair<Key, ImGuiKey>::first);
        // A key that the controls have no use for is dropped without costing a frame.
        if (known == kKeys.end()) return true;
        io.KeysDown[known->second] = true;
        io.KeyCtrl = stroke.control;
        io.KeyShift = stroke.shift;
    }
    isKeyDown = true;
    return false;
}

}  // namespace engine
