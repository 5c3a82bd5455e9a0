#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/application.h"
#include "playtest/failure.h"
#include "playtest/finder.h"

namespace playtest {

/// How frames pass in real time.
struct Pace {
    /// Without a clock, frames run as fast as they can.
    engine::Clock* clock = nullptr;
    /// Game seconds to each real one. The game's own clock still steps by a sixtieth of a second.
    float speed = 1;
    /// Every frame, instead of only those that a screenshot needs.
    bool draw = false;
};

/// Plays the game as a person would, through real input events, at 60 simulated frames a second. Every action
/// lets the game run, and throws `Failure` when it cannot be done, or when the game has a fault or quits
/// meanwhile. Paths are those of `FindWidget`.
class Player {
public:
    explicit Player(app::Application& game, Pace pace = {});
    /// From now on in that game, as when the player has quit and started it again.
    void PlayOn(app::Application& game);

    void Wait(float seconds);
    /// Until that scene is active and has faded in.
    void WaitForScene(std::string_view name);

    /// These three scroll the control into view, and give it a moment to slide or fade in.
    void Tap(std::string_view path);
    /// Replaces the field's text.
    void Type(std::string_view path, std::string_view text);
    void Slide(std::string_view path, float value);

    /// In fractions of the window, from its top left corner.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Hold(std::span<const engine::Key> keys, float seconds);
    /// Lets the `Autopilot` press the keys for the car tagged "Player", along the scene's `game::Course`.
    void Drive(float seconds);

    /// What a label or an input field shows, without markup.
    std::string Read(std::string_view path);
    /// Waits until that contains `text`.
    void Expect(std::string_view path, std::string_view text);
    /// Types into whatever holds the keys, such as the room's chat line.
    void Write(std::string_view text);
    /// Every car of the race with its drift points, best first, as "name points, name points".
    std::string Standings() const;
    /// Waits until a line of the room's chat contains `text`.
    void ExpectChat(std::string_view text);
    /// Says what is still wrong, or gives the empty text when nothing is.
    using Check = std::function<std::string()>;
    /// Runs until the check passes, and fails with its last answer when the game seconds are up.
    void Await(float seconds, const Check& check);
    /// Waits for a toast that begins with that key's text. Each showing of a toast counts once.
    void ExpectToast(std::string_view key);
    /// Waits until the player's car shows that value of a property of `ReadCar`.
    void ExpectCar(std::string_view property, std::string_view value, const std::filesystem::path& pictures);

    /// Writes a PNG file, and the folders above it. The game needs a screen.
    void SaveScreenshot(const std::filesystem::path& file);

private:
    /// The one place where time passes.
    void Frame();

    Match Find(std::string_view path, const WidgetKind& kind) const;
    /// Waits until a press on the control's centre would reach it.
    engine::Widget& Reach(std::string_view path, const WidgetKind& kind);
    std::string WhyUnreachable(std::string_view path, const engine::Widget& widget) const;

    void Touch(engine::PointerEvent::Phase phase, engine::Vec2 pixel);
    void TapAt(engine::Vec2 pixel);
    void Swipe(engine::Vec2 fromPixel, engine::Vec2 toPixel);

    app::Application* game = nullptr;
    engine::World* world = nullptr;
    engine::Input* input = nullptr;
    engine::Ui* ui = nullptr;
    std::optional<engine::FramePacer> pacer;
    Pace pace;
};

}  // namespace playtest
