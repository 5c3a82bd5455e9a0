#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/device_services.h"
#include "app/display.h"
#include "app/settings.h"
#include "engine/audio/audio_device.h"
#include "engine/core/frame_pacer.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render_settings.h"
#include "engine/scene/world.h"
#include "game/shell/scene_names.h"
#include "platform/controls/touch_axes.h"

namespace app {

/// The choices in which the game, the playtests and the tests differ.
struct ApplicationSetup {
    enum class Screen { Window, Offscreen, None };  ///< With None the interface is laid out but never drawn.

    Settings settings;
    Screen screen = Screen::Window;
    glm::ivec2 size{1280, 720};
    engine::AudioDevice::Output sound = engine::AudioDevice::Output::Speakers;
    std::uint32_t seed = 0;
    engine::Assets assets;
    engine::ComponentRegistry components;  ///< Besides the engine's and the game's.
    std::string firstScene = game::kInitializeScene;
    DeviceChoices device;
};

/// The whole game: its services, its world and the loop that drives them.
class Application {
public:
    /// The first scene has had its first frame on return. Throws, with a line fit for the player, when the
    /// game cannot start.
    explicit Application(ApplicationSetup setup);

    /// Plays until the player leaves, and returns the exit status.
    int Run(engine::Clock& clock);

    /// One frame of input, game and layout, without drawing.
    void Step(float seconds);
    /// The same, but workers and web requests finish first, so that simulated runs repeat exactly.
    void StepSimulated(float seconds);
    /// Draws the current frame and shows it. Needs a screen.
    void Present();
    /// Draws the current frame and reads it back. Needs a screen.
    engine::Pixmap Screenshot();

    engine::World& GetWorld() { return world; }

    template <class T>
    T& Service() const {
        return world.services.Get<T>();
    }

private:
    engine::WorldSetup PrepareWorld(ApplicationSetup& setup);
    void EnterFirstScene(const std::string& name);
    /// Quitting between a purchase's payment and its answer would lose the goods.
    void FinishTransactions(engine::Clock& clock);

    Settings settings;
    glm::ivec2 size;
    engine::Fonts fonts;
    engine::RenderSettings renderSettings;
    std::unique_ptr<Display> display;
    engine::AudioDevice audio;
    engine::Input input;
    engine::Physics physics;
    engine::TextEntry windowlessTextEntry;
    engine::Ui ui;
    engine::ImmediateLayer immediate{ui, fonts};
    platform::TouchAxes touchAxes;
    DeviceServices device;
    engine::World world;  // Last, because its components use all of the above.
};

}  // namespace app
