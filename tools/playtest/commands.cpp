/*
 * Turns one line of a playtest script into an `Action`. `ParseCommand` takes the first word, finds
 * it in `kCommands` and passes the rest of the line to that entry's function, which reads its
 * arguments from left to right and returns a lambda that holds them by value. Nothing touches the
 * game until that lambda is called with a `Stage`. So a malformed line fails as it is parsed,
 * while an absent widget, mail, account or sign fails as the action runs.
 */
#include "playtest/commands.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>

#include "engine/core/image_file.h"
#include "engine/core/text.h"
#include "playtest/arguments.h"
#include "playtest/car_reading.h"
#include "server/accounts/account_store.h"

namespace playtest {
namespace {

// A day. At 60 frames a second that is 5,184,000 frames, which still fits the `long` that `Player`
// counts them in.
constexpr float kLongestWait = 24 * 60 * 60;
constexpr int kLargestPicture = 4096;
// Ten minutes, for an `await` that names no time. One that does may ask for up to `kLongestWait`.
constexpr float kLongestMeetingWait = 600;

float ReadSeconds(Arguments& arguments) { return arguments.NumberWithin("SECONDS", 0, kLongestWait); }

// The braces matter: they evaluate from left to right, so X is taken from the line before Y. Both
// are shares of the window, from 0 to 1, which `Player::Drag` turns into pixels.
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

// The text may be left out, unlike in `Expect`: given an empty one, `Player::Type` still clears
// the field and then types nothing.
Action Type(Arguments& arguments) {
    const std::string path = arguments.Word("PATH");
    return [path, text = arguments.Rest()](const Stage& stage) { stage.player.Type(path, text); };
}

// Only the slider knows its range, so the value is checked against it in `Player::Slide`, when the
// action runs.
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
    // A '+' joins keys that are held together. One unknown name refuses the whole line, before any
    // key goes down.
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
    // An empty text is found in every label, so without this test the command would pass whatever
    // the label showed.
    if (arguments.AtEnd()) throw Failure("TEXT is missing");
    return [path, text = arguments.Rest()](const Stage& stage) { stage.player.Expect(path, text); };
}

Action Toast(Arguments& arguments) {
    return [key = arguments.Word("KEY")](const Stage& stage) { stage.player.ExpectToast(key); };
}

Action Print(Arguments& arguments) {
    return [path = arguments.Word("PATH")](const Stage& stage) {
        // Flushed at once, so that the line is out even if a later step ends the run.
        stage.output << fmt::format("{}={}\n", path, stage.player.Read(path)) << std::flush;
    };
}

Action Standings(Arguments&) {
    return [](const Stage& stage) {
        stage.output << fmt::format("standings={}\n", stage.player.Standings()) << std::flush;
    };
}

Action Shot(Arguments& arguments) {
    // Normalised before the test, so that a ".." in the middle cannot hide: "a/../../b.png"
    // becomes "../b.png" and is refused, while "a/../b.png" becomes "b.png" and passes. An
    // absolute path is refused because joining it to the out directory would drop that directory.
    const auto file = std::filesystem::path(arguments.Word("FILE.png")).lexically_normal();
    // The extension comes first for a reason: an empty path fails there, and `*file.begin()` may
    // not be evaluated on one.
    if (file.extension() != ".png" || file.is_absolute() || *file.begin() == "..") {
        throw Failure("'{}' is not a .png file inside the out directory", file.string());
    }
    return [file](const Stage& stage) { stage.player.SaveScreenshot(stage.outDirectory / file); };
}

Action Restart(Arguments&) {
    return [](const Stage& stage) {
        if (!stage.restart) throw Failure("the game cannot be started again here");
        // The empty function means that nothing is done between the stop and the new start.
        stage.restart({});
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
    // With an error code, a directory that is absent gives an empty range instead of an exception,
    // and so ends in the same failure as one without mail.
    for (const auto& entry : std::filesystem::directory_iterator(outbox, error)) {
        // The newest is the one whose name sorts last; file times are not looked at. This relies
        // on names that sort in the order in which the mails were written.
        if (entry.path().extension() == ".eml" && entry.path().filename() > newest.filename())
            newest = entry.path();
    }
    if (newest.empty()) throw Failure("there is no mail in {}", outbox.string());

    std::ostringstream mail;
    // A file that cannot be opened adds nothing here, so the text stays empty and the search below
    // reports that it holds no code.
    mail << std::ifstream(newest, std::ios::binary).rdbuf();
    const std::string text = mail.str();
    std::smatch match;
    // The code must stand on a line of its own that is not the first, as the pattern begins with a
    // line break. `\S+` ends at any white space, so a carriage return at the line's end is not
    // taken along. `match` points into `text`, which therefore has to be a named string.
    if (!std::regex_search(text, match, std::regex("\\nToken: (\\S+)")))
        throw Failure("{} holds no code", newest.filename().string());
    return match[1];
}

// The outbox is read once, when the action runs, with no waiting. A script has to give the server
// time to write the mail first.
Action Code(Arguments& arguments) {
    return [path = arguments.Word("PATH")](const Stage& stage) {
        stage.player.Type(path, CodeFromOutbox(DataDirectory(stage) / "Server" / "outbox"));
    };
}

Action Picture(Arguments& arguments) {
    const auto file = std::filesystem::path(arguments.Word("NAME.png"));
    // Any directory part makes the path differ from its own file name, so "a/b.png" is refused. So
    // is a bare ".png", which counts as a name without an extension.
    if (file.extension() != ".png" || file != file.filename())
        throw Failure("'{}' is not the name of a .png file", file.string());
    // A fraction is cut off: 64.9 gives 64 pixels. The lower bound of 1 keeps the result from
    // becoming 0.
    const int width = static_cast<int>(arguments.NumberWithin("WIDTH", 1, kLargestPicture));
    const int height = static_cast<int>(arguments.NumberWithin("HEIGHT", 1, kLargestPicture));
    return [file, width, height](const Stage& stage) {
        // A face of sorts: a warm ground, and a darker disc in the middle.
        engine::Pixmap picture(width, height);
        const glm::vec2 centre = glm::vec2(width, height) / 2.0f;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The disc's radius is a third of the shorter side. In a picture of 300 by 200 the
                // centre is (150, 100) and the radius about 66.7, so the pixel (150, 40), 60 away,
                // is dark and (150, 30), 70 away, is not.
                const bool inside = glm::distance(glm::vec2(x, y), centre) < std::min(width, height) / 3.0f;
                picture.At(x, y) =
                    inside ? engine::Pixel{40, 60, 120, 255} : engine::Pixel{240, 150, 60, 255};
            }
        }
        const std::filesystem::path folder = DataDirectory(stage) / "Pictures";
        std::filesystem::create_directories(folder);
        std::ofstream stream(folder / file, std::ios::binary);
        // Flushed before the test below, since an error met later, as the stream closes, would go
        // unnoticed.
        stream << engine::EncodePng(picture) << std::flush;
        if (!stream) throw Failure("cannot write {}", (folder / file).string());
    };
}

/// The built-in server's store of accounts, which the game's own server may have open at the same time.
std::unique_ptr<server::AccountStore> OpenAccounts(const Stage& stage) {
    const std::filesystem::path file = DataDirectory(stage) / "Server" / "accounts.db";
    // Opening a store makes its file, which would hide that the server never ran.
    if (!std::filesystem::exists(file))
        throw Failure("the built-in server has no accounts in {}", file.string());
    return std::make_unique<server::AccountStore>(file);
}

// The account is handed out by value, so it shows the balances at the time of the call and can
// outlast the store.
server::Account FindAccount(const server::AccountStore& store, const std::string& email) {
    std::optional<server::Account> account = store.Find(email);
    if (!account) throw Failure("the built-in server has no account for {}", email);
    return *std::move(account);
}

struct Balances {
    int gold = 0;
    int diamonds = 0;
};

/// An account's e-mail address and its gold and diamonds.
std::pair<std::string, Balances> ReadBalances(Arguments& arguments) {
    std::string email = arguments.Word("EMAIL");
    const int gold = arguments.WholeWithin("GOLD", 0, server::kHighestBalance);
    const int diamonds = arguments.WholeWithin("DIAMONDS", 0, server::kHighestBalance);
    return {std::move(email), {gold, diamonds}};
}

/// Gives an account its balances as an operator would: through the server's own store, while the game is
/// stopped. The game hears of them when it signs in as it starts again.
Action Fund(Arguments& arguments) {
    return [entry = ReadBalances(arguments)](const Stage& stage) {
        // Tested as the action runs, because the parser has no `Stage` to ask.
        if (!stage.restart) throw Failure("the game cannot be stopped here");
        stage.restart([&] {
            // The store lives inside this function, so it is closed again before the game is
            // started. A missing account throws before either balance is written.
            const auto store = OpenAccounts(stage);
            const server::Account account = FindAccount(*store, entry.first);
            store->SetBalance(account.id, server::Balance::Gold, entry.second.gold);
            store->SetBalance(account.id, server::Balance::Diamonds, entry.second.diamonds);
        });
    };
}

/// What the server holds, which a status bar may show otherwise.
Action Balance(Arguments& arguments) {
    return [entry = ReadBalances(arguments)](const Stage& stage) {
        // The store is a temporary that is gone after this line. The balances are compared once,
        // without waiting for a purchase or reward that is still on its way.
        const server::Account account = FindAccount(*OpenAccounts(stage), entry.first);
        const int gold = account[server::Balance::Gold];
        const int diamonds = account[server::Balance::Diamonds];
        if (gold != entry.second.gold || diamonds != entry.second.diamonds) {
            throw Failure("the server holds {} gold and {} diamonds for {}, not {} and {}", gold, diamonds,
                          entry.first, entry.second.gold, entry.second.diamonds);
        }
    };
}

Action Car(Arguments& arguments) {
    const std::string property = arguments.Word("PROPERTY");
    // The property is checked now, but the value is not: a misspelt one shows up as a mismatch
    // when the action runs.
    if (!IsCarProperty(property)) throw Failure("a car has no property '{}'", property);
    if (arguments.AtEnd()) throw Failure("VALUE is missing");
    return [property, value = arguments.Rest()](const Stage& stage) {
        const auto& data = stage.dataDirectory;
        // An empty directory is passed on as it is. Joined to "Pictures" it would become a
        // relative path and point into the working directory.
        stage.player.ExpectCar(property, value, data.empty() ? data : data / "Pictures");
    };
}

/// A sign's file in the meeting directory. Its name is one word of letters, digits and underscores.
std::filesystem::path SignFile(const Stage& stage, const std::string& name) {
    if (stage.meetingDirectory.empty()) throw Failure("there is no meeting directory (--meeting)");
    return stage.meetingDirectory / name;
}

std::string ReadSignName(Arguments& arguments) {
    std::string name = arguments.Word("NAME");
    // This keeps slashes and dots out, so that a sign lies directly in the meeting directory. The
    // cast is needed because `isalnum` is undefined for negative values, which a plain `char` can
    // have.
    if (!std::ranges::all_of(name,
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
        throw Failure("a sign's name is letters, digits and underscores, not '{}'", name);
    return name;
}

/// Leaves a sign for the other scripts.
Action Signal(Arguments& arguments) {
    return [name = ReadSignName(arguments)](const Stage& stage) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the test below looks for it. Leaving the same sign twice just writes it anew.
        std::ofstream(SignFile(stage, name)) << name << '\n';
        if (!std::filesystem::exists(SignFile(stage, name)))
            throw Failure("cannot leave the sign {} in {}", name, stage.meetingDirectory.string());
    };
}

/// Plays on until another script has left that sign.
Action Await(Arguments& arguments) {
    const std::string name = ReadSignName(arguments);
    const float seconds = arguments.AtEnd() ? kLongestMeetingWait : ReadSeconds(arguments);
    return [name, seconds](const Stage& stage) {
        const std::filesystem::path file = SignFile(stage, name);
        // The lambda may refer to the locals, because `Player::Await` has finished with it when it
        // returns.
        stage.player.Await(seconds, [&]() -> std::string {
            return std::filesystem::exists(file) ? "" : fmt::format("no other game left the sign {}", name);
        });
    };
}

Action Write(Arguments& arguments) {
    if (arguments.AtEnd()) throw Failure("TEXT is missing");
    return [text = arguments.Rest()](const Stage& stage) { stage.player.Write(text); };
}

Action Chat(Arguments& arguments) {
    // As with `Expect`, an empty text would be found in the first line of any chat.
    if (arguments.AtEnd()) throw Failure("TEXT is missing");
    return [text = arguments.Rest()](const Stage& stage) { stage.player.ExpectChat(text); };
}

// A command's first word, and the function that takes its arguments off the line and returns what
// to do.
struct Command {
    std::string_view name;
    Action (*parse)(Arguments&);
};

// A new command needs an entry here. Its function must take every argument that it allows, because
// `ParseCommand` refuses a line with anything left over.
constexpr auto kCommands = std::to_array<Command>({
    {"scene", Scene},   {"wait", Wait},       {"tap", Tap},     {"type", Type},
    {"slide", Slide},   {"drag", Drag},       {"hold", Hold},   {"drive", Drive},
    {"expect", Expect}, {"toast", Toast},     {"print", Print}, {"standings", Standings},
    {"shot", Shot},     {"restart", Restart}, {"code", Code},   {"picture", Picture},
    {"fund", Fund},     {"balance", Balance}, {"car", Car},     {"signal", Signal},
    {"await", Await},   {"write", Write},     {"chat", Chat},
});

}  // namespace

Action ParseCommand(std::string_view line) {
    Arguments arguments(line);
    const std::string name = arguments.Word("the command");
    const auto* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == kCommands.end()) throw Failure("unknown command '{}'", name);

    Action action = command->parse(arguments);
    // Whatever the command did not take is an error: "wait 2 3" fails with "'3' is too much for
    // wait". Commands that end in free text have taken it all by now.
    if (!arguments.AtEnd()) throw Failure("'{}' is too much for {}", arguments.Rest(), name);
    return action;
}

}  // namespace playtest
