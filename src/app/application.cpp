#include "app/application.h"

#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "game/components.h"

namespace app {
namespace {

using Screen = ApplicationSetup::Screen;

std::unique_ptr<Display> OpenDisplay(const ApplicationSetup& setup, engine::Fonts& fonts) {
    if (setup.screen == Screen::None) return nullptr;
    const engine::WindowOptions options{"Zentrova", setup.size, setup.screen == Screen::Offscreen};
    return std::make_unique<Display>(options, setup.assets, fonts);
}

/// Playing on without a place to save in would lose the player's progress.
const std::filesystem::path& MadeDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!error) return directory;
    throw std::runtime_error(fmt::format("Cannot use {} for data: {}.", directory.string(), error.message()));
}

}  // namespace

Application::Application(ApplicationSetup setup)
    : settings(setup.settings),
      size(setup.size),
      fonts(engine::InstalledFilesDirectory() / "fonts"),
      display(OpenDisplay(setup, fonts)),
      audio(setup.sound),
      ui(display ? display->GetWindow() : windowlessTextEntry),
      preferences(MadeDirectory(settings.dataDirectory) / "preferences.db"),
      reachability(setup.reachability
                       ? setup.reachability
                       : std::make_shared<platform::SystemReachability>(settings.game.serverAddress)),
      world(PrepareWorld(setup)) {
    EnterFirstScene(setup.firstScene);
}

int Application::Run(engine::Clock& clock) {
    engine::Window& window = display->GetWindow();
    engine::FramePacer pacer(clock);
    struct : engine::Referable {
    } whileRunning;
    world.onSceneLoaded.Connect(whileRunning,
                                [](const std::string& name) { engine::LogInfo("Entered {}", name); });

    while (!world.ExitStatus()) {
        const float seconds = pacer.BeginFrame(world.frameLimit);
        if (!window.PollEvents(input)) world.RequestQuit();
        Step(seconds);
        if (window.IsVisible()) Present();
    }
    return world.ExitStatus().value_or(0);
}

void Application::Step(float seconds) {
    if (display) size = display->GetWindow().PixelSize();
    input.BeginFrame();
    ui.Dispatch(input.Events(), world.faults);
    world.Step(seconds);
    ui.Update(size);
    audio.Advance(seconds);
}

void Application::StepSimulated(float seconds) {
    world.workers.WaitUntilIdle();
    Step(seconds);
}

void Application::Present() {
    display->Draw(ui);
    display->GetWindow().Present();
}

engine::Pixmap Application::Screenshot() {
    display->Draw(ui);
    return display->GetWindow().ReadPixels();
}

engine::WorldSetup Application::PrepareWorld(ApplicationSetup& setup) {
    engine::ComponentRegistry& components = setup.components;
    components.Add<engine::AudioSource, engine::Camera>();
    engine::Ui::RegisterComponents(components);
    game::RegisterComponents(components);

    engine::Services services;
    services.Provide(settings.game, fonts, audio, input, ui, preferences, *reachability);
    return {setup.assets, std::move(components), std::move(services), setup.seed};
}

void Application::EnterFirstScene(const std::string& name) {
    const auto load = world.loader.Load(name);
    while (!load->isDone) StepSimulated(0);
    if (!load->error.empty()) throw std::runtime_error(load->error);
}

}  // namespace app
