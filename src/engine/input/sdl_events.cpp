/*
 * Translates SDL's mouse, touch, keyboard and window events into posted input events, with
 * positions in pixels from the bottom left. Translate picks a handler by event type, and the
 * handlers remember the mouse button, the fingers and the keys that are down. That memory filters
 * out repeated or unmatched events, and it lets ReleaseEverything end whatever is still down when
 * the window loses the focus. SetWindowSize must keep up with the window, since positions are
 * scaled by its sizes.
 */
#include "engine/input/sdl_events.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

using Phase = PointerEvent::Phase;

// Goes by the key's place, not its letter, so W, A, S and D stay together on any layout. Both
// Enter keys share one Key, as do both Control keys.
std::optional<Key> KeyAt(SDL_Scancode place) {
    switch (place) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        default: return std::nullopt;
    }
}

/// A layout without Latin letters has its shortcuts where an English keyboard has them.
SDL_Keycode LatinLetter(const SDL_Keysym& key) {
    const bool isLetterPlace = key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z;
    // Symbols beyond ASCII are replaced by the letter of the key's place: a Cyrillic letter on the
    // C key is two places after A and so becomes SDLK_c. Latin layouts keep their own symbol.
    return key.sym > SDLK_DELETE && isLetterPlace ? SDLK_a + (key.scancode - SDL_SCANCODE_A) : key.sym;
}

std::optional<EditCommand> ShortcutOf(const SDL_Keysym& key) {
    // Control with Alt types characters on some layouts.
    if (!(key.mod & KMOD_CTRL) || (key.mod & KMOD_ALT)) return std::nullopt;
    switch (LatinLetter(key)) {
        case SDLK_a: return EditCommand::SelectAll;
        case SDLK_c: return EditCommand::Copy;
        case SDLK_x: return EditCommand::Cut;
        case SDLK_v: return EditCommand::Paste;
        default: return std::nullopt;
    }
}

/// A touchpad reports its fingers too, but they are not on the picture.
bool IsTouchScreen(SDL_TouchID device) {
    // SDL gives this device to touches that it makes up from the mouse, which is already handled
    // as a mouse.
    if (device == SDL_MOUSE_TOUCHID) return false;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDevice(i) == device) return SDL_GetTouchDeviceType(device) == SDL_TOUCH_DEVICE_DIRECT;
    }
    // One that was just unplugged still has fingers to lift.
    return true;
}

}  // namespace

void SdlEventTranslator::SetWindowSize(Vec2 units, Vec2 pixels) {
    // At least 1 each way, because MousePosition divides by it.
    unitSize = glm::max(units, 1.0f);
    pixelSize = pixels;
}

void SdlEventTranslator::Translate(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events from touches; the finger events cover those, and taking
            // both would count each touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse = MousePosition(event.motion.x, event.motion.y);
            input.Post(PointerEvent{Phase::Move, kMousePointer, mouse});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event, input); break;
        case SDL_MOUSEWHEEL:
            // The wheel is placed where the mouse was last seen.
            input.Post(WheelEvent{mouse, {event.wheel.preciseX, event.wheel.preciseY}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event, input); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event, input); break;
        case SDL_TEXTINPUT: input.Post(TextEvent{event.text.text}); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything(input);
            // A drag with the button down goes on outside the window, so leaving cancels only an
            // idle mouse.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && !mouseHeld) {
                input.Post(PointerEvent{Phase::Cancel, kMousePointer, mouse});
            }
            break;
        default: break;
    }
}

Vec2 SdlEventTranslator::MousePosition(int x, int y) const {
    // Takes the middle of the unit, then flips y and scales: in a window 100 units and 200 pixels
    // high, y = 0 becomes 0.5, then 99.5, then pixel 199.
    const Vec2 centre = Vec2(x, y) + 0.5f;
    return Vec2(centre.x, unitSize.y - centre.y) * (pixelSize / unitSize);
}

void SdlEventTranslator::OnMouseButton(const SDL_Event& event, Input& input) {
    const SDL_MouseButtonEvent& button = event.button;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A press while held or a release while up is dropped, which keeps Down and Up in pairs. After
    // a Cancel on lost focus, the late release of the button ends here too.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || down == mouseHeld) return;
    mouseHeld = down;
    mouse = MousePosition(button.x, button.y);
    input.Post(PointerEvent{down ? Phase::Down : Phase::Up, kMousePointer, mouse});
}

void SdlEventTranslator::OnFinger(const SDL_Event& event, Input& input) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (!IsTouchScreen(touch.touchId)) return;
    // Finger numbers are told apart by device, since two devices may use the same ones.
    const FingerKey key{touch.touchId, touch.fingerId};
    // SDL gives touches as shares of the window from the top left: (0.25, 0.25) in 800 by 600
    // pixels becomes (200, 450).
    const Vec2 position = Vec2(touch.x, 1 - touch.y) * pixelSize;

    const auto found = fingers.find(key);
    if (found == fingers.end()) {
        // A move or lift of an unknown finger is ignored, such as one that ReleaseEverything has
        // already cancelled.
        if (event.type != SDL_FINGERDOWN) return;
        // Pointer numbers count up from 0 and are not reused when a finger lifts, so they stay
        // clear of the mouse's -1.
        fingers[key] = {nextPointer, position};
        input.Post(PointerEvent{Phase::Down, nextPointer++, position});
    } else if (event.type == SDL_FINGERUP) {
        input.Post(PointerEvent{Phase::Up, found->second.pointer, position});
        fingers.erase(found);
    } else {
        // The position is kept so that a later Cancel can report where the finger was.
        found->second.position = position;
        input.Post(PointerEvent{Phase::Move, found->second.pointer, position});
    }
}

void SdlEventTranslator::OnKey(const SDL_Event& event, Input& input) {
    const SDL_Keysym& symbol = event.key.keysym;
    const bool down = event.type == SDL_KEYDOWN;
    // Only the press becomes a command, and it is not entered in heldKeys. The release falls
    // through: C, X and V have no Key, and that of A is dropped below unless A was already held.
    if (const auto command = ShortcutOf(symbol); command && down) {
        input.Post(*command);
        return;
    }

    const std::optional<Key> key = KeyAt(symbol.scancode);
    if (!key) return;
    // Insertion fails for a key that is already in the set, which marks the press as a repeat.
    // With both Control keys down, the second press is a repeat, the first release posts the up,
    // and the second release finds nothing to erase.
    const bool wasHeld = down ? !heldKeys.insert(*key).second : heldKeys.erase(*key) > 0;
    if (!down && !wasHeld) return;
    input.Post(KeyEvent{.key = *key,
                        .down = down,
                        .repeat = down && wasHeld,
                        .shift = (symbol.mod & KMOD_SHIFT) != 0,
                        .control = (symbol.mod & KMOD_CTRL) != 0});
}

// Cancels pointers but releases keys, as keys have no cancelled state. Each record is emptied as
// it is read, so a release that arrives later finds nothing and is not posted again.
void SdlEventTranslator::ReleaseEverything(Input& input) {
    if (std::exchange(mouseHeld, false)) input.Post(PointerEvent{Phase::Cancel, kMousePointer, mouse});
    for (const auto& [key, finger] : std::exchange(fingers, {})) {
        input.Post(PointerEvent{Phase::Cancel, finger.pointer, finger.position});
    }
    for (const Key key : std::exchange(heldKeys, {})) input.Post(KeyEvent{.key = key, .down = false});
}

}  // namespace engine
