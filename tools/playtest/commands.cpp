#include "playtest/commands.h"

#include <algorithm>
#include <array>

#include "engine/core/text.h"
#include "playtest/arguments.h"

namespace playtest {
namespace {

constexpr float kLongestWait = 24 * 60 * 60;

float ReadSeconds(Arguments& arguments) { return arguments.NumberWithin("SECONDS", 0, kLongestWait); }

engine::Vec2 ReadPoint(Arguments& arguments) {
    return {arguments.NumberWithin("X", 0, 1), arguments.NumberWithin("Y", 0, 1)};
}

Action Scene(Arguments& arguments) {
    return [name = arguments.Word("NAME")](const Stage& stage) { stage.player.WaitForScene(name); };
}

Action Wait(Arguments& arguments) {
    return [seconds = ReadSeconds(arguments)](const Stage& stage) { stage.player.Wait(seconds); };
}

Action Tap(Arguments& arguments) {
    return [path = arguments.Word("PATH")](const Stage& stage) { stage.player.Tap(path); };
}

Action Type(Arguments& arguments) {
    const std::string path = arguments.Word("PATH");
    return [path, text = arguments.Rest()](const Stage& stage) { stage.player.Type(path, text); };
}

Action Slide(Arguments& arguments) {
    const std::string path = arguments.Word("PATH");
    return [path, value = arguments.Number("VALUE")](const Stage& stage) { stage.player.Slide(path, value); };
}

Action Drag(Arguments& arguments) {
    const engine::Vec2 from = ReadPoint(arguments);
    return [from, to = ReadPoint(arguments)](const Stage& stage) { stage.player.Drag(from, to); };
}

Action Hold(Arguments& arguments) {
    const std::string names = arguments.Word("KEYS");
    std::vector<engine::Key> keys;
    for (const std::string_view name : engine::Split(names, '+')) {
        const auto key = engine::FindKey(name);
        if (!key) throw Failure("unknown key '{}'", name);
        keys.push_back(*key);
    }
    return [keys, seconds = ReadSeconds(arguments)](const Stage& stage) { stage.player.Hold(keys, seconds); };
}

Action Drive(Arguments& arguments) {
    return [seconds = ReadSeconds(arguments)](const Stage& stage) { stage.player.Drive(seconds); };
}

Action Expect(Arguments& arguments) {
    const std::string path = arguments.Word("PATH");
    if (arguments.AtEnd()) throw Failure("TEXT is missing");
    return [path, text = arguments.Rest()](const Stage& stage) { stage.player.Expect(path, text); };
}

Action Toast(Arguments& arguments) {
    return [key = arguments.Word("KEY")](const Stage& stage) { stage.player.ExpectToast(key); };
}

Action Print(Arguments& arguments) {
    return [path = arguments.Word("PATH")](const Stage& stage) {
        stage.output << fmt::format("{}={}\n", path, stage.player.Read(path)) << std::flush;
    };
}

Action Shot(Arguments& arguments) {
    const auto file = std::filesystem::path(arguments.Word("FILE.png")).lexically_normal();
    if (file.extension() != ".png" || file.is_absolute() || *file.begin() == "..") {
        throw Failure("'{}' is not a .png file inside the out directory", file.string());
    }
    return [file](const Stage& stage) { stage.player.SaveScreenshot(stage.outDirectory / file); };
}

struct Command {
    std::string_view name;
    Action (*parse)(Arguments&);
};

constexpr auto kCommands = std::to_array<Command>({
    {"scene", Scene},
    {"wait", Wait},
    {"tap", Tap},
    {"type", Type},
    {"slide", Slide},
    {"drag", Drag},
    {"hold", Hold},
    {"drive", Drive},
    {"expect", Expect},
    {"toast", Toast},
    {"print", Print},
    {"shot", Shot},
});

}  // namespace

Action ParseCommand(std::string_view line) {
    Arguments arguments(line);
    const std::string name = arguments.Word("the command");
    const auto* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == kCommands.end()) throw Failure("unknown command '{}'", name);

    Action action = command->parse(arguments);
    if (!arguments.AtEnd()) throw Failure("'{}' is too much for {}", arguments.Rest(), name);
    return action;
}

}  // namespace playtest
