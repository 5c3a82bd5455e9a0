/*
 * Reads the command line, runs the game and turns an exception into a message and a failing exit
 * status.
 */
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <random>

#include "app/application.h"

int main(int argc, char** argv) {
    app::ApplicationSetup setup;
    setup.device.useKeyring = true;
    setup.device.useDesktopPictures = true;
    // Each run gets a fresh seed; the setup's default is 0.
    setup.seed = std::random_device()();

    CLI::App commandLine("Zentrova, a drift-racing game.");
    setup.settings.AddOptions(commandLine);
    // The macro itself returns from main, on bad options and also after --help or --version.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        engine::SteadyClock clock;
        return app::Application(std::move(setup)).Run(clock);
    } catch (const std::exception& error) {
        fmt::print(stderr, "zentrova: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
