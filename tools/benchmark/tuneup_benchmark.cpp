#include <benchmark/benchmark.h>

#include "app/application.h"
#include "engine/ui/controls/slider.h"
#include "game/data/data_manager.h"
#include "game/garage/tuneup_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/scene_lookup.h"
#include "playtest/player.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

/// The showroom's car, for a menu without a garage to show it.
struct ShowroomCar final : game::ShownCar {
    std::string Name() const override { return rig->carName; }
    int Index() const override { return 0; }
    engine::SceneObject* Object() const override { return &rig->Object(); }
    game::VehicleManager* Rig() const override { return rig.Get(); }
    float CaliperScaleFor(float /*rimInches*/) const override { return 1; }
    void ShowSlot(int /*slotPart*/) override {}
    void LoadDecal(const std::string& /*saveName*/) override {}
    std::function<void()> CaptureDecal() override {
        return [] {};
    }

    engine::Ref<game::VehicleManager> rig;
};

/// One drawn frame of the tune-up screen while a finger drags a slider across its track (1), against one with
/// the finger resting on it (0): every moving frame hands the record to the car's physics and relabels the
/// panel. The car's camber slider, so that the wheels glide too.
void DragTuneupSlider(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    app::ApplicationSetup setup =
        playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::Offscreen);
    app::Application game(std::move(setup));
    playtest::Player player(game);
    player.WaitForScene("MainMenuScene");

    ShowroomCar car;
    auto* store = game::DataManager::Instance();
    if (!store->garage) {
        for (auto* rig : game::Helper::FindTComponentsInScene<game::VehicleManager>()) {
            if (rig->Object().IsActive()) car.rig = rig;
        }
        store->garage = &car;
        game::MainMenuManager::Instance()->UpdateUISettings();
    }
    // A car with room on every slider.
    auto& record = const_cast<game::AllGameData&>(store->GetAllGameData())
                       .listSavedCarData.At(store->GetCurrentVehicleName());
    record.suspensionLevel = 5;

    player.Tap("tutorial_start_close_button");
    player.Tap("menu_tuneup_button");
    player.Slide("tuneup_tire_front_camber_slider", 0);
    // A second of drawn frames, so that the first drawing of the scene is not among those measured.
    for (int frame = 0; frame < 60; ++frame) {
        game.StepSimulated(1.0f / 60);
        benchmark::DoNotOptimize(game.Screenshot());
    }

    const engine::Slider* found = nullptr;
    for (const auto* each : game::Helper::FindTComponentsInScene<engine::Slider>()) {
        if (each->Object().Name() == "tuneup_tire_front_camber_slider") found = each;
    }
    const engine::Slider& slider = *found;
    auto& input = game.Service<engine::Input>();
    using Phase = engine::PointerEvent::Phase;
    input.Post(engine::PointerEvent{Phase::Down, 0, slider.ScreenPointOf(0)});
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Back and forth over a second each way.
        const float share = state.range(0) ? std::abs(static_cast<float>(frame++ % 120) / 60 - 1) : 0;
        input.Post(engine::PointerEvent{Phase::Move, 0, slider.ScreenPointOf(share * slider.Max())});
        game.StepSimulated(1.0f / 60);
        benchmark::DoNotOptimize(game.Screenshot());
    }
    input.Post(engine::PointerEvent{Phase::Up, 0, slider.ScreenPointOf(0)});
    state.counters["camber"] = slider.Value();
}
BENCHMARK(DragTuneupSlider)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
