/*
 * Runs one playtest from the command line. `main` fills `Options`, and `Play` reads the script,
 * starts the game offscreen and runs the script on it with a `Player`. The script can have the
 * game stopped and started again on the same data, which replaces the game but keeps the player. A
 * failure anywhere travels up as an exception, which `main` prints before it returns a failing
 * exit code.
 */
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "playtest/script.h"
#include "playtest/temporary_directory.h"

namespace {

// The same for every start, including a restart within a script, so that chance does not differ
// between runs.
constexpr std::uint32_t kSeed = 1;
constexpr int kLongestSide = 8192;

struct Options {
    app::ApplicationSetup setup;
    std::string script;
    std::filesystem::path outDirectory = ".";
    std::filesystem::path meetingDirectory;
    bool realTime = false;
    // Zero means that the option was not given, as it accepts only 0.1 to 10.
    float pace = 0;
};

// Runs while the command line is parsed, so its error is reported like that of any other bad
// option.
glm::ivec2 ParseSize(std::string_view text) {
    const auto sides = engine::Split(text, 'x');
    const auto side = [&](std::size_t index) {
        // A wrong number of parts, or a part that is no number, becomes 0 and fails the range test
        // below. So "1280", "1280x" and "0x720" all get the same message.
        const int pixels = sides.size() == 2 ? engine::ParseNumber<int>(sides[index]).value_or(0) : 0;
        if (pixels < 1 || pixels > kLongestSide)
            throw CLI::ValidationError("--size", "it must look like 1280x720");
        return pixels;
    };
    return {side(0), side(1)};
}

// The options write straight into `options`, also through the lambda below, so it has to outlive
// the parsing.
void AddOptions(CLI::App& commandLine, Options& options) {
    // The player's own progress and configuration have no part in a test.
    options.setup.settings.game.dataDirectory.clear();
    options.setup.settings.AddOptions(commandLine);
    commandLine.set_config("--config", "", "A configuration file of the game; none is read otherwise");

    commandLine.add_option("SCRIPT", options.script, "The playtest")->required();
    commandLine.add_option("--out", options.outDirectory, "Where screenshots go")->type_name("DIR");
    const auto setSize = [&options](const std::string& text) { options.setup.size = ParseSize(text); };
    commandLine.add_option_function<std::string>("--size", setSize, "Of the screen")->type_name("WxH");
    commandLine.add_flag("--real-time", options.realTime, "Pace the game at 60 Hz and draw every frame");
    commandLine
        .add_option("--pace", options.pace,
                    "Pace the game at this many game seconds a real second, drawing only for screenshots")
        ->check(CLI::Range(0.1f, 10.0f))
        ->excludes("--real-time");
    commandLine
        .add_option("--meeting", options.meetingDirectory,
                    "Where scripts that play at the same time leave signs for each other")
        ->type_name("DIR");
}

/// The game as the player starts it, each time on the same data.
std::unique_ptr<app::Application> StartGame(const Options& options, const std::filesystem::path& data) {
    // Built anew for each start, because the game takes the setup over while `options` is needed
    // again for a restart.
    app::ApplicationSetup setup;
    setup.settings = options.setup.settings;
    setup.settings.game.dataDirectory = data;
    setup.size = options.setup.size;
    setup.screen = app::ApplicationSetup::Screen::Offscreen;
    setup.sound = engine::AudioDevice::Output::None;
    setup.seed = kSeed;

    auto game = std::make_unique<app::Application>(std::move(setup));
    // `Player::Frame` looks only for faults that are new in its frame, so those from the start
    // have to be caught here.
    if (const engine::Faults& faults = game->GetWorld().faults; faults.Count() > 0) {
        throw playtest::Failure("{}: the game had a fault as it started: {}", options.script,
                                faults.Latest());
    }
    return game;
}

void Play(const Options& options) {
    const auto text = engine::ReadFile(options.script);
    if (!text) throw playtest::Failure("{}: cannot read it", options.script);
    const playtest::Script script(options.script, *text);

    // Declared before the game and therefore destroyed after it, so the directory outlives the
    // game that runs in it.
    std::optional<playtest::TemporaryDirectory> temporary;
    std::filesystem::path data = options.setup.settings.game.dataDirectory;
    if (data.empty()) data = temporary.emplace().Path();

    std::unique_ptr<app::Application> game = StartGame(options, data);
    // The pace keeps a pointer to this clock, so it is declared before the player that uses it.
    engine::SteadyClock clock;
    playtest::Pace pace;
    if (options.realTime) pace = {.clock = &clock, .draw = true};
    // The two options exclude each other, so at most one of these assignments is made.
    if (options.pace > 0) pace = {.clock = &clock, .speed = options.pace};
    playtest::Player player(*game, pace);
    // Between the reset and `PlayOn` the player still points into the game that is gone, so
    // `whileStopped` must not use it.
    const auto restart = [&](const std::function<void()>& whileStopped) {
        game.reset();  // Its data directory is locked while it runs.
        if (whileStopped) whileStopped();
        game = StartGame(options, data);
        player.PlayOn(*game);
    };
    // Given by position, in the order of the fields of `Stage`. Some of them are paths, which
    // would swap places without a complaint from the compiler.
    script.Run({player, options.outDirectory, std::cout, data, restart, options.meetingDirectory});
}

}  // namespace

// The `try` spans the whole function. CLI11_PARSE returns from it by itself, with its own exit
// code, after a bad option or a request for help.
int main(int argc, char** argv) try {
    Options options;
    CLI::App commandLine("Plays Zentrova offscreen from a script, and stops at the first line that fails.");
    AddOptions(commandLine, options);
    CLI11_PARSE(commandLine, argc, argv);

    Play(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
