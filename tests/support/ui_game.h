#pragma once

#include <fmt/format.h>

#include "engine/ui/ui.h"
#include "support/test_game.h"

namespace test {

/// One canvas that is played through real input events. At the default size a unit is a pixel.
class UiGame : public TestGame {
public:
    using Phase = engine::PointerEvent::Phase;

    /// `widgets` are the canvas's children, as YAML flow maps with commas between them.
    explicit UiGame(std::string_view widgets, glm::ivec2 size = {1280, 720})
        : TestGame(fmt::format("  - {{name: Screen, Canvas: {{}}, children: [{}]}}", widgets),
                   [size](app::ApplicationSetup& setup) { setup.size = size; }) {
        Step();
    }

    engine::Ui& Ui() { return App().Service<engine::Ui>(); }
    engine::Vec2 Centre(std::string_view path) { return Get<engine::Widget>(path).ScreenCentre(); }

    /// Takes one frame, as do `Down`, `Move` and `Up`.
    void Send(engine::InputEvent event) {
        App().Service<engine::Input>().Post(std::move(event));
        Step();
    }

    void Down(engine::Vec2 at, engine::PointerId finger = 0) {
        Send(engine::PointerEvent{Phase::Down, finger, at});
    }
    void Move(engine::Vec2 to, engine::PointerId finger = 0) {
        Send(engine::PointerEvent{Phase::Move, finger, to});
    }
    void Up(engine::Vec2 at, engine::PointerId finger = 0) {
        Send(engine::PointerEvent{Phase::Up, finger, at});
    }

    void Tap(engine::Vec2 at) {
        Down(at);
        Up(at);
    }
    void Tap(std::string_view path) { Tap(Centre(path)); }

    /// Lifts the finger while it is still moving.
    void Swipe(engine::Vec2 from, engine::Vec2 travel) {
        constexpr int kSteps = 10;
        Down(from);
        for (int i = 1; i <= kSteps; ++i) Move(from + travel * (static_cast<float>(i) / kSteps));
        Up(from + travel);
    }

    /// Calls `listener` for as long as the canvas lives.
    template <class Signal, class Listener>
    void On(Signal& signal, Listener listener) {
        signal.Connect(Object("Screen"), std::move(listener));
    }
};

}  // namespace test
