/*
 * Feeds lists of hand-built SDL events to a translator and compares what comes out, put into short
 * strings, with what is expected. The builders set just the members that matter here, and C++
 * zeroes the rest of the struct. A case goes event by event through Translate into an Input, then
 * BeginFrame is called, and the events read back are turned into text by Describe.
 */
#include "engine/input/sdl_events.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

SDL_Event Button(Uint32 type, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
    return {.button = {.type = type, .which = mouse, .button = button, .x = 10, .y = 20}};
}

SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x = 0.25f) {
    return {.tfinger = {.type = type, .touchId = device, .fingerId = finger, .x = x, .y = 0.25f}};
}

SDL_Event Keyboard(Uint32 type, SDL_Scancode place, SDL_Keycode letter = 0, Uint16 modifiers = 0) {
    return {.key = {.type = type, .keysym = {.scancode = place, .sym = letter, .mod = modifiers}}};
}

SDL_Event WindowChange(Uint8 change) { return {.window = {.type = SDL_WINDOWEVENT, .event = change}}; }

// Turns a posted event into text through std::visit. The two arrays are indexed by the
// enumerator's number, so their order has to follow the enums, and at() throws for a number beyond
// them.
struct Describe {
    std::string operator()(const PointerEvent& event) const {
        constexpr std::array kPhases{"down", "move", "up", "cancel"};
        return fmt::format("{} {} {},{}", kPhases.at(static_cast<int>(event.phase)), event.pointer,
                           event.position.x, event.position.y);
    }
    std::string operator()(const KeyEvent& event) const {
        const char* action = event.down ? "press" : "release";
        return fmt::format("{} {}", event.repeat ? "repeat" : action, event.key == Key::W ? "W" : "other");
    }
    std::string operator()(EditCommand command) const {
        return std::array{"select all", "copy", "cut", "paste"}.at(static_cast<int>(command));
    }
    // Catches the kinds of event without an overload of their own; where both fit, C++ prefers the
    // overload that is not a template.
    std::string operator()(const auto&) const { return "other"; }
};

TEST(SdlEvents, Translation) {
    constexpr SDL_Keycode kCyrillicEm = 0x43C;
    // The window below is 200 by 100 points and 400 by 200 pixels. The mouse at (10, 20) is taken
    // at the middle of its point, so x = 10.5 · 2 = 21 and y = 200 − 20.5 · 2 = 159. Fingers come
    // as fractions: 0.25 · 400 = 100 and (1 − 0.25) · 200 = 150. The mouse is pointer -1, which a
    // finger numbered -1 must not be mistaken for.
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"the mouse is in pixels from the bottom, and only an idle one is lost by leaving",
         {Button(SDL_MOUSEBUTTONDOWN), WindowChange(SDL_WINDOWEVENT_LEAVE), Button(SDL_MOUSEBUTTONUP),
          WindowChange(SDL_WINDOWEVENT_LEAVE)},
         {"down -1 21,159", "up -1 21,159", "cancel -1 21,159"}},
        {"other buttons and imitations are dropped",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0)},
         {}},
        {"fingers are told apart from each other and from the mouse, whatever their numbers",
         {Finger(SDL_FINGERDOWN, 1, -1), Finger(SDL_FINGERDOWN, 2, -1), Finger(SDL_FINGERUP, 1, -1),
          Finger(SDL_FINGERMOTION, 2, -1, 0.5f)},
         {"down 0 100,150", "down 1 100,150", "up 0 100,150", "move 1 200,150"}},
        {"losing the focus lets go of everything, once",
         {Button(SDL_MOUSEBUTTONDOWN), Finger(SDL_FINGERDOWN, 1, 7), Keyboard(SDL_KEYDOWN, SDL_SCANCODE_W),
          WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), Button(SDL_MOUSEBUTTONUP), Finger(SDL_FINGERUP, 1, 7),
          Keyboard(SDL_KEYUP, SDL_SCANCODE_W)},
         {"down -1 21,159", "down 0 100,150", "press W", "cancel -1 21,159", "cancel 0 100,150",
          "release W"}},
        {"driving keys are places",
         {Keyboard(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z), Keyboard(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z),
          Keyboard(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w)},
         {"press W", "repeat W"}},
        {"shortcuts are letters, or places on a layout without them",
         {Keyboard(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL),
          Keyboard(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL),
          Keyboard(SDL_KEYDOWN, SDL_SCANCODE_V, kCyrillicEm, KMOD_RCTRL),
          Keyboard(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_RALT)},
         {"select all", "paste"}},
    };
    for (const auto& [name, events, expected] : cases) {
        // A new translator for each case, because it remembers what is held down from one event to
        // the next.
        SdlEventTranslator translator;
        translator.SetWindowSize({200, 100}, {400, 200});
        Input input;
        for (const SDL_Event& event : events) translator.Translate(event, input);
        input.BeginFrame();

        std::vector<std::string> posted;
        for (const InputEvent& event : input.Events()) posted.push_back(std::visit(Describe{}, event));
        EXPECT_EQ(posted, expected) << name;
    }
}

}  // namespace
}  // namespace engine
