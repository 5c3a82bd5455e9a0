/*
 * Runs the game off screen as a photo studio: it boots to the main menu scene, hides the interface
 * and the vehicles found there, and then puts up one car at a time. `ShowCar` must come before
 * `ShowLook`, which changes the car that is standing. All simulated time passes through `Run`, so
 * a fault in the game ends the work as an exception.
 */
#include "sheets/studio.h"

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/data/data_manager.h"
#include "game/shell/scene_lookup.h"
#include "playtest/silent_setup.h"

namespace sheets {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBootFrames = 120;
constexpr int kSettlingFrames = 45;

app::ApplicationSetup SetupFor(const std::filesystem::path& dataDirectory, glm::ivec2 size) {
    app::ApplicationSetup setup =
        playtest::SilentSetup(dataDirectory, app::ApplicationSetup::Screen::Offscreen);
    setup.settings.game.developmentScene = game::kMainMenuScene;
    setup.size = size;
    return setup;
}

}  // namespace

// `data` is declared before `application`, so the folder exists when the game starts and is
// removed only after the game is gone.
Studio::Studio(glm::ivec2 pictureSize) : application(SetupFor(data.Path(), pictureSize)) {
    Run(kBootFrames);
    application.Service<engine::RenderSettings>() = {.quality = 3};
    for (auto* canvas : game::Helper::FindTComponentsInScene<engine::Canvas>()) canvas->SetEnabled(false);
    for (auto* shown : game::Helper::FindTComponentsInScene<game::VehicleManager>())
        shown->Object().SetActive(false);
}

game::CarSkinData Studio::ShowCar(std::string_view carName) {
    if (car) car->Object().Destroy();
    Run(1);
    engine::SceneLoader& loader = application.GetWorld().loader;
    car = loader.Instantiate(loader.ReadPrefab(fmt::format("Car/{}", carName))).Get<game::VehicleManager>();
    car->vehicleCameraController->SetEnabled(false);
    // At a sixtieth of a second each, 45 frames give the new car 0.75 game seconds to come to
    // rest.
    Run(kSettlingFrames);
    return game::DataManager::Instance()->GetCarSkinData(carName);
}

void Studio::ShowLook(const game::CarSkinData& skin) {
    Korvex::VehicleVisualEffects& look = *car->vehicleVisualEffects;
    look.SetCarSkinColor(skin);
    look.SetCarSkinRim(skin);
    look.SetCarNeon(skin);
    look.SetCarSpoiler(skin);
}

engine::Pixmap Studio::Photograph(const Shot& shot) {
    engine::Camera& camera = *engine::Camera::Main(application.GetWorld());
    camera.fieldOfView = shot.fieldOfView;
    camera.Object().SetPosition(shot.eye);
    camera.Object().SetRotation(engine::LookRotation(shot.target - shot.eye));
    // Runs a frame with the camera in its new place, and with any look set since the last one,
    // before the picture is taken.
    Run(1);
    return application.Screenshot();
}

void Studio::Run(int frames) {
    for (int i = 0; i < frames; ++i) application.StepSimulated(kFrame);
    // Checked once after the whole batch, so the message is that of the latest fault, not the
    // first.
    const engine::Faults& faults = application.GetWorld().faults;
    if (faults.Count() > 0) throw std::runtime_error(faults.Latest());
}

}  // namespace sheets
