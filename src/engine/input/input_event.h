#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"

namespace engine {

/// The keys that mean something to a game or a text field. W, A, S and D are places, whatever the layout.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Home,
    End,
    Control,
    Count
};

/// By the enumerator's name, such as "Up".
std::optional<Key> FindKey(std::string_view name);

/// The mouse, or one finger from touching down to lifting.
using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = -1;

// Positions are in pixels from the window's bottom left corner.

struct PointerEvent {
    enum class Phase {
        Down,
        Move,  ///< The mouse also moves while its button is up.
        Up,
        Cancel,  ///< Gone without a release: the window lost the focus, or the idle mouse left it.
    };

    Phase phase = Phase::Move;
    PointerId pointer = kMousePointer;
    Vec2 position{0};
};

struct WheelEvent {
    Vec2 position{0};
    Vec2 notches{0};  ///< Positive to the right and away from the user.
};

struct KeyEvent {
    Key key = Key::Space;
    bool down = true;
    bool repeat = false;
    bool shift = false;
    bool control = false;
};

/// Typed characters, in UTF-8.
struct TextEvent {
    std::string text;
};

/// How far the device leans to the right, as the share of gravity that pulls along the screen.
struct TiltEvent {
    float x = 0;
};

/// An editing shortcut, recognised by its letter in the user's own layout.
enum class EditCommand { SelectAll, Copy, Cut, Paste };

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent, TiltEvent, EditCommand>;

}  // namespace engine
