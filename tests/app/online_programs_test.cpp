// Separate games, each a process of its own, meet in a room of the real server on loopback and race each
// other. Each plays a script of the playtest runner; the scripts wait for one another through signs in a
// shared folder. The game's clock runs three times faster than the real one, which is all that is faked.
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "server/accounts/account_store.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;

constexpr const char* kPassword = "sideways all night";
constexpr auto kLongestGame = 360s;

/// Registers the driver's account, signs in, and goes online in the lobby under the driver's name.
std::string Opening(const std::string& name) {
    const std::string user = engine::ToLowerAscii(name) + "_at_dusk";
    const std::string email = engine::ToLowerAscii(name) + "@example.com";
    return fmt::format(R"(scene MainMenuScene
tap tutorial_start_close_button
tap status_profile_button
tap login_register_button
type login_username_input {0}
type login_email_input {1}
type login_password_input {2}
type login_repeat_password_input {2}
tap login_submit_button
toast message_register_success
tap login_signin_button
type login_email_input {1}
type login_password_input {2}
tap login_submit_button
toast message_signin_success
tap back_garage_button
tap menu_multiplayer_button
tap multiplayer_lobby_button
scene LobbyScene
type lobby_nickname_input {3}
tap lobby_login_button
expect ConnectionStatus ConnectedToMaster
)",
                       user, email, kPassword, name);
}

/// Says a line in the room's chat: Return opens the line, and sends it.
std::string Say(const std::string& line) {
    return fmt::format("hold Enter 0.1\nwrite {}\nhold Enter 0.1\n", line);
}

/// Once the race has ended for this driver and for every other, what the end shows.
std::string Ending(const std::string& name, const std::vector<std::string>& others) {
    std::string text =
        fmt::format("expect endgame_total_score_value DP\nsignal {}_done\n", engine::ToLowerAscii(name));
    for (const std::string& other : others)
        text += fmt::format("await {}_done\n", engine::ToLowerAscii(other));
    // The last scores on their way, and the end panel's count up.
    text += "wait 6\n";
    text += "standings\nprint endgame_total_earnings_gold_value\nshot end.png\n";
    return text;
}

class OnlinePrograms : public testing::Test {
protected:
    OnlinePrograms() {
        std::filesystem::create_directories(home / "meeting");
        server.emplace("zentrova-server",
                       std::vector<std::string>{"--data-dir", (home / "server").string(), "--port", "0"},
                       home / "server.log");
        const auto end = std::chrono::steady_clock::now() + 30s;
        std::smatch match;
        std::string log;
        while (!std::regex_search(log, match, std::regex("listening on 127.0.0.1 port (\\d+)"))) {
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("the server did not start: " + log);
            std::this_thread::sleep_for(50ms);
            log = engine::ReadFile(home / "server.log").value_or("");
        }
        port = match[1];
    }

    /// Starts a game that plays `script` as that driver.
    ChildProcess& Play(const std::string& name, const std::string& script) {
        const std::filesystem::path folder = home / name;
        home.Write(name + "/script.playtest", script);
        return *games
                    .emplace(name,
                             std::make_unique<ChildProcess>(
                                 "zentrova-playtest",
                                 std::vector<std::string>{
                                     (folder / "script.playtest").string(), "--out",
                                     (folder / "shots").string(), "--data-dir", (folder / "data").string(),
                                     "--server", "https://127.0.0.1:" + port, "--server-cert",
                                     (home / "server/cert.pem").string(), "--meeting",
                                     (home / "meeting").string(), "--pace", "3", "--size", "1280x720"},
                                 folder / "log"))
                    .first->second;
    }

    std::string Log(const std::string& name) const {
        return engine::ReadFile(home / name / "log").value_or("");
    }

    /// Waits for the game to end by itself, and checks that its script ran through.
    void ExpectPlayedThrough(const std::string& name) {
        const std::optional<int> status = games.at(name)->Wait(kLongestGame);
        EXPECT_EQ(status, 0) << name << " did not play its script through:\n" << Tail(Log(name));
    }

    /// What the game printed for that label.
    std::string Printed(const std::string& name, const std::string& label) const {
        std::smatch match;
        const std::string log = Log(name);
        if (!std::regex_search(log, match, std::regex("\\n" + label + "=([^\\n]*)"))) return "(nothing)";
        return match[1];
    }

    int ServerGold(const std::string& name) const {
        const server::AccountStore store(home / "server/accounts.db");
        const auto account = store.Find(engine::ToLowerAscii(name) + "@example.com");
        return account ? (*account)[server::Balance::Gold] : -1;
    }

    /// Until a game leaves that sign.
    [[nodiscard]] bool AwaitSign(const std::string& sign) const {
        const auto end = std::chrono::steady_clock::now() + kLongestGame;
        while (!std::filesystem::exists(home / "meeting" / sign)) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }
    /// Kills the game as a crash would, and tells the others.
    void Kill(const std::string& name) {
        games.at(name)->Kill();
        home.Write(fmt::format("meeting/{}_gone", engine::ToLowerAscii(name)), "");
    }

    static std::string Tail(const std::string& log) {
        std::vector<std::string> lines;
        for (const std::string_view line : engine::SplitLines(log)) {
            if (line.find(" info: ") == std::string_view::npos) lines.emplace_back(line);
        }
        if (lines.size() > 30) lines.erase(lines.begin(), lines.end() - 30);
        return fmt::format("{}", fmt::join(lines, "\n"));
    }

    test::TempDir home;
    std::string port;
    std::optional<ChildProcess> server;
    std::map<std::string, std::unique_ptr<ChildProcess>> games;
};

// Ray locks a room for a chase of three; Nina is refused with a wrong password before she joins; Kai joins,
// leaves and comes back, no longer ready; they chat, pick teams, get ready, and Ray starts. When the clock
// ends, all three show the same scores, and each account holds the gold that its own game earned.
TEST_F(OnlinePrograms, ThreeGamesMeetInALockedRoomChatAndRaceToTheEnd) {
    Play("Ray", Opening("Ray") + R"(tap lobby_mode_chase_button
expect ModeStepperValue 02:00
tap PlayersStepperPlus
expect PlayersStepperValue 3
type lobby_room_name_input Sunset crew
type lobby_room_password_input sideways
tap lobby_create_room_button
expect ConnectionStatus Joined
expect PlayerRow(copy)#1/PlayerTeam CATCH
signal room_open
await kai_back
)" + Say("Evening, drivers") +
                    R"(chat Nina: Hi Ray
chat Kai: Back again
expect PlayerRow(copy)#2/PlayerName Nina
expect PlayerRow(copy)#2/PlayerTeam RUN
expect PlayerRow(copy)#3/PlayerName Kai
expect PlayerRow(copy)#3/PlayerTeam CATCH
tap lobby_ready_button
await nina_ready
await kai_ready
expect PlayerRow(copy)#2/PlayerReady Ready
expect PlayerRow(copy)#3/PlayerReady Ready
shot lobby.png
tap lobby_start_button
scene Track01
drive 128
)" + Ending("Ray", {"Nina", "Kai"}));

    Play("Nina", Opening("Nina") + R"(await room_open
tap lobby_room_list_button
expect ConnectionStatus JoinedLobby
expect RoomName Sunset crew
expect RoomStatus Locked
type lobby_room_row_password sidewalk
tap lobby_room_join_button
toast message_lobby_wrong_password
expect ConnectionStatus JoinedLobby
type lobby_room_row_password sideways
tap lobby_room_join_button
expect ConnectionStatus Joined
expect PlayerRow(copy)#2/PlayerTeam RUN
signal nina_in
chat Ray: Evening, drivers
)" + Say("Hi Ray") + R"(chat Kai: Back again
tap lobby_ready_button
signal nina_ready
scene Track01
drive 128
)" + Ending("Nina", {"Ray", "Kai"}));

    Play("Kai", Opening("Kai") + R"(await nina_in
tap lobby_room_list_button
expect RoomPlayers 2 / 3
type lobby_room_row_password sideways
tap lobby_room_join_button
expect ConnectionStatus Joined
expect PlayerRow(copy)#3/PlayerName Kai
tap lobby_ready_button
expect PlayerRow(copy)#3/PlayerReady Ready
tap lobby_leave_room_button
expect ConnectionStatus ConnectedToMaster
tap lobby_room_list_button
expect RoomPlayers 2 / 3
type lobby_room_row_password sideways
tap lobby_room_join_button
expect ConnectionStatus Joined
expect PlayerRow(copy)#3/PlayerReady Not Ready
expect PlayerRow(copy)#3/PlayerTeam RUN
tap PlayerRow(copy)#3/PlayerTeamPrevious
expect PlayerRow(copy)#3/PlayerTeam CATCH
signal kai_back
chat Ray: Evening, drivers
chat Nina: Hi Ray
)" + Say("Back again") +
                    R"(tap lobby_ready_button
signal kai_ready
scene Track01
drive 128
)" + Ending("Kai", {"Ray", "Nina"}));

    for (const char* name : {"Ray", "Nina", "Kai"}) ExpectPlayedThrough(name);

    // Every game knows every car's final points.
    EXPECT_THAT(Printed("Ray", "standings"), testing::MatchesRegex("\\w+ [0-9]+, \\w+ [0-9]+, \\w+ [0-9]+"));
    for (const char* name : {"Nina", "Kai"})
        EXPECT_EQ(Printed(name, "standings"), Printed("Ray", "standings")) << name;
    for (const char* name : {"Ray", "Nina", "Kai"}) {
        const std::string earned = Printed(name, "endgame_total_earnings_gold_value");
        EXPECT_EQ(std::to_string(ServerGold(name)), earned) << name;
        std::cout << name << " saw " << Printed(name, "standings") << " and earned " << earned << " gold\n";
    }
}

// Ray opens a room for two and is killed as soon as Nina is in. The room passes to Nina, Kai takes the free
// seat, and Nina starts a race of two laps; she is killed in the middle of it, and Kai races on to the end
// and is paid.
TEST_F(OnlinePrograms, TheHostIsKilledInTheLobbyAndTheNextInTheMiddleOfTheRace) {
    Play("Ray", Opening("Ray") + R"(expect ModeStepperValue 2
expect PlayersStepperValue 2
type lobby_room_name_input Night run
tap lobby_create_room_button
expect ConnectionStatus Joined
signal room_open
await ray_gone
)");

    // The relay hears nothing from a killed game, and gives up on it within ten real seconds.
    Play("Nina", Opening("Nina") + R"(await room_open
tap lobby_room_list_button
expect RoomName Night run
expect RoomStatus Open
tap lobby_room_join_button
expect ConnectionStatus Joined
expect PlayerRow(copy)#2/PlayerName Nina
signal nina_in
await ray_gone
wait 45
expect PlayerRow(copy)#1/PlayerName Nina
signal nina_hosts
tap lobby_ready_button
await kai_ready
tap lobby_start_button
scene Track01
drive 40
signal nina_racing
await nina_gone
)");

    Play("Kai", Opening("Kai") + R"(await nina_hosts
tap lobby_room_list_button
expect RoomName Night run
expect RoomPlayers 1 / 2
tap lobby_room_join_button
expect ConnectionStatus Joined
expect PlayerRow(copy)#1/PlayerName Nina
tap lobby_ready_button
signal kai_ready
scene Track01
drive 170
expect endgame_total_score_value DP
wait 6
standings
print endgame_total_earnings_gold_value
shot end.png
)");

    ASSERT_TRUE(AwaitSign("nina_in"));
    Kill("Ray");
    ASSERT_TRUE(AwaitSign("nina_racing"));
    Kill("Nina");
    ExpectPlayedThrough("Kai");
    const std::string earned = Printed("Kai", "endgame_total_earnings_gold_value");
    EXPECT_EQ(std::to_string(ServerGold("Kai")), earned);
    std::cout << "Kai saw " << Printed("Kai", "standings") << " and earned " << earned << " gold\n";
}

}  // namespace
}  // namespace app
