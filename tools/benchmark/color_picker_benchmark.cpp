#include <benchmark/benchmark.h>

#include "app/application.h"
#include "engine/ui/controls/color_picker.h"
#include "game/shell/scene_lookup.h"
#include "playtest/player.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

/// One drawn frame of the widget gallery while a finger runs up and down the colour picker's hue bar, so that
/// the field's picture is painted afresh every frame; with `state.range(0)` at 0 the finger rests instead.
void DragPickerHue(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    app::ApplicationSetup setup =
        playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::Offscreen);
    setup.firstScene = "WidgetGallery";
    app::Application game(std::move(setup));
    playtest::Player player(game);
    player.Tap("gallery_color_picker/Swatch_13");  // Scrolls the whole picker into view.
    player.Wait(1);

    const engine::ColorPicker& picker = *game::Helper::FindTComponentsInScene<engine::ColorPicker>().front();
    const bool moving = state.range(0) != 0;
    auto& input = game.Service<engine::Input>();
    using Phase = engine::PointerEvent::Phase;
    input.Post(engine::PointerEvent{Phase::Down, 0, picker.HueBarPoint(10)});
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Over the whole bar and back in two seconds.
        const float share = moving ? std::abs(static_cast<float>(frame++ % 120) / 60 - 1) : 0;
        input.Post(engine::PointerEvent{Phase::Move, 0, picker.HueBarPoint(10 + share * 340)});
        game.StepSimulated(1.0f / 60);
        benchmark::DoNotOptimize(game.Screenshot());
    }
    input.Post(engine::PointerEvent{Phase::Up, 0, picker.HueBarPoint(10)});
    state.counters["hue"] = picker.Shown().hue;
}
BENCHMARK(DragPickerHue)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
