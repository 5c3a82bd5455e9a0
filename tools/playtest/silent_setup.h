#pragma once

#include <filesystem>

#include "app/application.h"

namespace playtest {

/// The game as the tools run it: its progress kept in `dataDirectory`, drawn to `screen` at the 1280 x 720
/// that the frame targets are measured at, and never heard.
inline app::ApplicationSetup SilentSetup(const std::filesystem::path& dataDirectory,
                                         app::ApplicationSetup::Screen screen) {
    app::ApplicationSetup setup;
    setup.settings.game.dataDirectory = dataDirectory;
    setup.screen = screen;
    setup.sound = engine::AudioDevice::Output::None;
    return setup;
}

}  // namespace playtest
