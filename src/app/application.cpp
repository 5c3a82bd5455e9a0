/*
 * Builds the game's services and world and drives them frame by frame. The constructor opens
 * fonts, display, sound and devices, PrepareWorld lends them to the world, and EnterFirstScene
 * steps until the first scene is loaded. Run then paces, polls and steps each frame, and presents
 * it if the window is visible. Once the world has an exit status, FinishTransactions keeps
 * stepping it for a limited time while purchases are open.
 */
#include "app/application.h"

#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "game/components.h"
#include "game/data/data_manager.h"
#include "platform/gallery/picture_picker.h"

namespace app {
namespace {

using Screen = ApplicationSetup::Screen;

constexpr std::chrono::seconds kLongestFarewell{5};

std::unique_ptr<Display> OpenDisplay(const ApplicationSetup& setup, engine::Fonts& fonts) {
    if (setup.screen == Screen::None) return nullptr;
    const engine::WindowOptions options{"Zentrova", setup.size, setup.screen == Screen::Offscreen};
    return std::make_unique<Display>(options, setup.assets, fonts);
}

}  // namespace

// Members are built in the header's order, whatever the order here. The device comes before the
// world because it may fill in the server address in settings.game, which PrepareWorld then
// provides. PrepareWorld moves the components out of setup but leaves firstScene for the body.
Application::Application(ApplicationSetup setup)
    : settings(setup.settings),
      size(setup.size),
      fonts(engine::InstalledFilesDirectory() / "fonts"),
      display(OpenDisplay(setup, fonts)),
      audio(setup.sound),
      ui(display ? display->GetWindow() : windowlessTextEntry),
      device(settings, setup.device),
      world(PrepareWorld(setup)) {
    EnterFirstScene(setup.firstScene);
}

int Application::Run(engine::Clock& clock) {
    engine::FramePacer pacer(clock);
    struct : engine::Referable {
    } whileRunning;
    world.onSceneLoaded.Connect(whileRunning,
                                [](const std::string& name) { engine::LogInfo("Entered {}", name); });

    while (!world.ExitStatus()) {
        const float seconds = pacer.BeginFrame(world.frameLimit);
        // Run needs a screen: with Screen::None the display is null.
        engine::Window& window = display->GetWindow();
        if (!window.PollEvents(input)) world.RequestQuit();
        Step(seconds);
        // A hidden window skips only the drawing; the game has already been stepped.
        if (window.IsVisible()) Present();
    }
    FinishTransactions(clock);
    return world.ExitStatus().value_or(0);
}

void Application::FinishTransactions(engine::Clock& clock) {
    engine::FramePacer pacer(clock);
    const auto deadline = clock.Now() + kLongestFarewell;
    const auto* data = game::DataManager::Instance();
    // Without a DataManager there is nothing to wait for. Otherwise the world steps on until the
    // last transaction ends or five seconds have passed on the given clock.
    while (data && data->HasTransactionsUnderWay() && clock.Now() < deadline) {
        world.Step(pacer.BeginFrame(world.frameLimit));
    }
}

void Application::Step(float seconds) {
    // Without a display, the size from the setup stays in force for layout.
    if (display) size = display->GetWindow().PixelSize();
    input.BeginFrame([this](const engine::InputEvent& event) { return immediate.Take(event); });
    ui.Dispatch(input.Events(), world.faults);
    world.faults.Guard([&] { touchAxes.Gather(seconds); });
    world.faults.Guard([&] { device.Poll(); });
    world.Step(seconds);
    immediate.Update(world, size, seconds);
    ui.Update(size);
    audio.Advance(seconds);
}

void Application::StepSimulated(float seconds) {
    world.workers.WaitUntilIdle();
    Service<platform::HttpClient>().WaitUntilIdle();
    Step(seconds);
}

void Application::Present() {
    display->Draw(world, ui, immediate);
    display->GetWindow().Present();
}

engine::Pixmap Application::Screenshot() {
    display->Draw(world, ui, immediate);
    return display->GetWindow().ReadPixels();
}

engine::WorldSetup Application::PrepareWorld(ApplicationSetup& setup) {
    engine::ComponentRegistry& components = setup.components;
    components.Add<engine::AudioSource>();
    engine::SceneRenderer::RegisterComponents(components);
    components.Add<engine::RigidBody, engine::BoxCollider, engine::MeshCollider>();
    engine::Ui::RegisterComponents(components);
    components.Add<platform::PicturePicker>();
    game::RegisterComponents(components);

    engine::Services services;
    services.Provide(settings.game, fonts, audio, input, ui, immediate);
    services.Provide(touchAxes);
    services.Provide(renderSettings);
    // One physics object is entered under both types.
    services.Provide<engine::Physics, engine::Simulation>(physics, physics);
    device.Lend(services);
    return {setup.assets, std::move(components), std::move(services), setup.seed};
}

void Application::EnterFirstScene(const std::string& name) {
    // Steps of zero seconds let the load go on while no game time passes. A failed load also ends
    // the loop, and its error then leaves the constructor as an exception.
    const auto load = world.loader.Load(name);
    while (!load->isDone) StepSimulated(0);
    if (!load->error.empty()) throw std::runtime_error(load->error);
}

}  // namespace app
