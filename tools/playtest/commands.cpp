#include "playtest/commands.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>

#include "engine/core/image_file.h"
#include "engine/core/text.h"
#include "playtest/arguments.h"

namespace playtest {
namespace {

constexpr float kLongestWait = 24 * 60 * 60;
constexpr int kLargestPicture = 4096;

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

Action Restart(Arguments&) {
    return [](const Stage& stage) {
        if (!stage.restart) throw Failure("the game cannot be started again here");
        stage.restart();
    };
}

const std::filesystem::path& DataDirectory(const Stage& stage) {
    if (stage.dataDirectory.empty()) throw Failure("the game has no data directory here");
    return stage.dataDirectory;
}

/// The code in the newest of the mails that the built-in server has put in its outbox.
std::string CodeFromOutbox(const std::filesystem::path& outbox) {
    std::error_code error;
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(outbox, error)) {
        if (entry.path().extension() == ".eml" && entry.path().filename() > newest.filename())
            newest = entry.path();
    }
    if (newest.empty()) throw Failure("there is no mail in {}", outbox.string());

    std::ostringstream mail;
    mail << std::ifstream(newest, std::ios::binary).rdbuf();
    const std::string text = mail.str();
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("\\nToken: (\\S+)")))
        throw Failure("{} holds no code", newest.filename().string());
    return match[1];
}

Action Code(Arguments& arguments) {
    return [path = arguments.Word("PATH")](const Stage& stage) {
        stage.player.Type(path, CodeFromOutbox(DataDirectory(stage) / "Server" / "outbox"));
    };
}

Action Picture(Arguments& arguments) {
    const auto file = std::filesystem::path(arguments.Word("NAME.png"));
    if (file.extension() != ".png" || file != file.filename())
        throw Failure("'{}' is not the name of a .png file", file.string());
    const int width = static_cast<int>(arguments.NumberWithin("WIDTH", 1, kLargestPicture));
    const int height = static_cast<int>(arguments.NumberWithin("HEIGHT", 1, kLargestPicture));
    return [file, width, height](const Stage& stage) {
        // A face of sorts: a warm ground, and a darker disc in the middle.
        engine::Pixmap picture(width, height);
        const glm::vec2 centre = glm::vec2(width, height) / 2.0f;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inside = glm::distance(glm::vec2(x, y), centre) < std::min(width, height) / 3.0f;
                picture.At(x, y) =
                    inside ? engine::Pixel{40, 60, 120, 255} : engine::Pixel{240, 150, 60, 255};
            }
        }
        const std::filesystem::path folder = DataDirectory(stage) / "Pictures";
        std::filesystem::create_directories(folder);
        std::ofstream stream(folder / file, std::ios::binary);
        stream << engine::EncodePng(picture) << std::flush;
        if (!stream) throw Failure("cannot write {}", (folder / file).string());
    };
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
    {"restart", Restart},
    {"code", Code},
    {"picture", Picture},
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
