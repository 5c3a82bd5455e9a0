// The cloud copy against a real server on loopback, from the real main menu of one device to another's.
#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "../menus/toasts.h"
#include "game/data/account/account_protocol.h"
#include "game/data/cloud/gpg_cloud_manager.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_game_file.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"
#include "server/server.h"
#include "support/temp_dir.h"
#include "support/test_game.h"
#include "wire/base64.h"

namespace game {
namespace {

constexpr const char* kEmail = "cloud.driver@example.com";
constexpr const char* kPassword = "the long way round";
// A second account with the same password, used to show that one player's copy does not reach
// another.
constexpr const char* kOtherEmail = "other.driver@example.com";

/// Counts the commits that leave the device, and loses the saved games' requests while `cutOff` holds.
class CountingHttp final : public platform::HttpClient {
public:
    CountingHttp(std::unique_ptr<platform::HttpClient> inner, std::atomic<int>& commits,
                 std::atomic<bool>& cutOff)
        : inner(std::move(inner)), commits(commits), cutOff(cutOff) {}
    // The cut-off is checked before the count, so a lost commit is not counted. Its pattern covers
    // every request for saved games, commits included, while others such as signing in still get
    // through.
    std::future<platform::HttpReply> Send(platform::HttpRequest request) override {
        if (request.url.ends_with("_saved_game.php") && cutOff) {
            std::promise<platform::HttpReply> lost;
            // The future is ready at once with an empty reply, which is how this client reports a
            // request that got no answer.
            lost.set_value(std::nullopt);
            return lost.get_future();
        }
        if (request.url.ends_with("/commit_saved_game.php")) ++commits;
        return inner->Send(std::move(request));
    }
    void WaitUntilIdle() override { inner->WaitUntilIdle(); }

private:
    std::unique_ptr<platform::HttpClient> inner;
    // Both belong to the `Device`, so it must outlive the game that uses this client. They are
    // atomic, so they hold whichever thread calls `Send`.
    std::atomic<int>& commits;
    std::atomic<bool>& cutOff;
};

/// One device: a data directory of its own, pointed at the test's server.
struct Device {
    // Declare a device before its game in every test: the game is then destroyed first, while the
    // directory and the counters it uses still exist.
    test::TempDir data;
    std::atomic<int> commits = 0;
    std::atomic<bool> cutOff = false;
};

class CloudSave : public testing::Test {
protected:
    // The server is a member with its own initialiser, so it is already running when this
    // registers the account.
    CloudSave() { Register("cloud_driver", kEmail); }

    /// Starts a game on that device, in the main menu, with `email` stored as its signed-in account.
    std::unique_ptr<test::TestGame> Start(Device& device, const std::string& email = kEmail) {
        auto game = std::make_unique<test::TestGame>([&](app::ApplicationSetup& setup) {
            setup.settings.game.dataDirectory = device.data.Path();
            setup.settings.game.serverAddress = fmt::format("https://127.0.0.1:{}", server.Port());
            setup.settings.serverCertificate = server.CertificateFile();
            // Keeps a reference to the device for as long as the game can send requests, unlike
            // the other settings, which are read here.
            setup.device.wrapHttp = [&device](std::unique_ptr<platform::HttpClient> inner) {
                return std::make_unique<CountingHttp>(std::move(inner), device.commits, device.cutOff);
            };
        });
        game->RunToScene("MainMenuScene");
        // Written directly to storage, as if an earlier sign-in had left them there. The address
        // may differ from the registered one, which one test relies on.
        game->App().Service<platform::Preferences>().SetString(kEmailPreference, email);
        game->App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, kPassword);
        return game;
    }

    // Runs a whole game on a throwaway device just to send the form. Nothing of it remains but the
    // account on the server.
    void Register(const std::string& name, const std::string& email) {
        Device device;
        test::TestGame game([&](app::ApplicationSetup& setup) {
            setup.settings.game.dataDirectory = device.data.Path();
            setup.settings.game.serverAddress = fmt::format("https://127.0.0.1:{}", server.Port());
            setup.settings.serverCertificate = server.CertificateFile();
        });
        const platform::Form form{{"username", name}, {"password", kPassword}, {"email", email}};
        auto& http = game.App().Service<platform::HttpClient>();
        // The server answers "2" for a new account. Anything else throws, since a fatal assertion
        // cannot be used in the fixture's constructor.
        if (http.Send({Helper::URL_REGISTER.Url(), form}).get() != "2")
            throw std::runtime_error("no account");
    }

    // Reached through a static instance, so the tests end one game before they start the next.
    static GPGCloudManager& Cloud() { return *GPGCloudManager::Instance(); }
    // The progress in memory as save-file bytes, which makes it comparable with `File` and with
    // what is committed to the server.
    static std::string Memory() { return WriteSaveGame(DataManager::Instance()->GetAllGameData()); }
    static std::string File(const Device& device) {
        // Binary, so no byte is changed on reading. If the file is missing, the result is an empty
        // string, which matches no real save.
        std::ifstream input(device.data / "SaveData/qel_data.sav", std::ios::binary);
        std::ostringstream bytes;
        bytes << input.rdbuf();
        return bytes.str();
    }
    static void SignInToPlayGames(test::TestGame& game) {
        Cloud().LoginGoogleAccount();
        // Signing in takes several frames. A failed assertion here leaves only this helper, and
        // the test goes on with its own checks.
        ASSERT_TRUE(game.RunUntil([] { return !Cloud().IsProcessing(); }));
        ASSERT_TRUE(Cloud().IsUserLoginGoogleAccount());
    }
    static void Settle(test::TestGame& game) {
        ASSERT_TRUE(game.RunUntil([] { return !Cloud().IsProcessing(); }));
    }
    static std::string Text(std::string_view key) { return TextManager::Instance()->GetText(key); }
    // Matches when the message's text in the current language is among the toasts shown, whatever
    // else is there.
    static testing::Matcher<std::vector<std::string>> Toasted(std::string_view key) {
        return testing::Contains(Text(key));
    }

    /// Some progress of a player who has played a while.
    static void Play() {
        DataManager& data = *DataManager::Instance();
        data.SetPlayerGold(48'250);
        data.SetPlayerName("Drifter");
        data.GetMapData(3).bestScore = 91'000;
        data.GetAchievementData().driftCount = 17;
        // Saves at once, so memory and file agree when a test notes the state before a load.
        data.SaveGame();
    }

    /// Commits bytes as the account's own device would.
    void CommitDirectly(test::TestGame& game, std::string_view bytes, const std::string& email = kEmail) {
        const platform::Form form{{"email", email},
                                  {"password", kPassword},
                                  {"name", "qel_data.sav"},
                                  {"data", wire::EncodeBase64(bytes)}};
        const std::string url =
            fmt::format("https://127.0.0.1:{}/project/zentrova/commit_saved_game.php", server.Port());
        // The server answers "0" when it has stored the copy. Any other reply ends this helper
        // early with a failure.
        ASSERT_EQ(game.App().Service<platform::HttpClient>().Send({url, form}).get(), "0");
    }

    // Declared before the server, so the directory is there before it starts and until after it
    // stops.
    test::TempDir serverData;
    server::Server server{{.dataDirectory = serverData.Path()}};
};

TEST_F(CloudSave, ASecondDeviceLoadsTheSameProgress) {
    std::string saved;
    {
        // This block ends the first device's game and deletes its directory, so the second can get
        // the progress only from the server.
        Device first;
        auto game = Start(first);
        Play();
        SignInToPlayGames(*game);
        EXPECT_THAT(test::ShownToasts(*game), Toasted("message_signin_success"));
        saved = Memory();

        // A second press while the first save runs does nothing.
        Cloud().SaveToCloud();
        Cloud().SaveToCloud();
        Settle(*game);
        EXPECT_EQ(first.commits, 1);
        EXPECT_THAT(test::ShownToasts(*game), Toasted("message_cloud_success_save_data"));
    }

    Device second;
    auto game = Start(second);
    // A new device must start out different, or the load below would prove nothing.
    ASSERT_TRUE(Memory() != saved);
    SignInToPlayGames(*game);
    Cloud().LoadFromCloud();
    EXPECT_TRUE(Cloud().IsProcessing());
    Settle(*game);
    EXPECT_THAT(test::ShownToasts(*game), Toasted("message_cloud_success_load_data"));
    // Compared inside `EXPECT_TRUE`, so a failure does not print two whole save files.
    EXPECT_TRUE(Memory() == saved);
    // Loading must also write the local file, or the progress would be lost at the next start.
    EXPECT_TRUE(File(second) == saved);
    EXPECT_EQ(DataManager::Instance()->GetPlayerData().gold, 48'250);
}

TEST_F(CloudSave, AnEmptyCorruptOrStrangersCopyChangesNothing) {
    Register("other_driver", kOtherEmail);
    Device device;
    auto game = Start(device);
    Play();
    const std::string before = Memory();
    // Checked first because each failed load below is compared with this one state, in memory and
    // on disk.
    ASSERT_TRUE(File(device) == before);
    SignInToPlayGames(*game);

    const auto loadFails = [&](const char* what) {
        // Adds the case's name to any failure reported inside this function.
        SCOPED_TRACE(what);
        Cloud().LoadFromCloud();
        Settle(*game);
        EXPECT_THAT(test::ShownToasts(*game), Toasted("message_cloud_failed_load_data"));
        EXPECT_THAT(test::ShownToasts(*game), testing::Not(Toasted("message_cloud_success_load_data")));
        EXPECT_TRUE(Memory() == before);
        EXPECT_TRUE(File(device) == before);
        // Without this wait, a toast of one case could still be showing and satisfy the check of
        // the next.
        game->Run(3);  // The toasts go.
    };

    // Has to come first, while the account has no copy on the server.
    loadFails("never saved");

    // Another account's progress stays with that account.
    CommitDirectly(*game, WriteSaveGame(AllGameData{}), kOtherEmail);
    loadFails("only another account has a copy");

    // Half of a good save: the server stores it without looking, so it is the load that has to
    // notice.
    CommitDirectly(*game, before.substr(0, before.size() / 2));
    loadFails("cut short");
    CommitDirectly(*game, "");
    loadFails("empty");

    // Without the network neither a load nor a save goes through, and the buttons work again at once.
    device.cutOff = true;
    loadFails("no network");
    // Also shows that the failed load left the manager free to start another request.
    Cloud().SaveToCloud();
    Settle(*game);
    EXPECT_THAT(test::ShownToasts(*game), Toasted("message_cloud_failed_save_data"));
    device.cutOff = false;
    // Commits may have been counted earlier in this test, so the check below is against this
    // number and not zero.
    const int commits = device.commits;
    Cloud().SaveToCloud();
    EXPECT_TRUE(Cloud().IsProcessing());
    Settle(*game);
    EXPECT_THAT(test::ShownToasts(*game), Toasted("message_cloud_success_save_data"));
    EXPECT_EQ(device.commits, commits + 1);
}

TEST_F(CloudSave, APlayGamesAddressInAnotherCaseIsRefused) {
    Device device;
    // Differs from the registered address only in its capitals, which is enough for the sign-in to
    // be refused.
    auto game = Start(device, "Cloud.Driver@example.com");
    Cloud().LoginGoogleAccount();
    Settle(*game);
    EXPECT_THAT(test::ShownToasts(*game), Toasted("message_signin_email_not_same"));
    EXPECT_FALSE(Cloud().IsUserLoginGoogleAccount());
    Cloud().SaveToCloud();
    EXPECT_FALSE(Cloud().IsProcessing());
    // Gives a wrongly started save a second to reach the server before the count is checked.
    game->Run(1);
    EXPECT_EQ(device.commits, 0);
}

TEST_F(CloudSave, ACopyStillOnItsWayWhenThePlayerSignsOutIsNeverHandedOver) {
    Device device;
    auto game = Start(device);
    Play();
    SignInToPlayGames(*game);
    // Puts a copy on the server, so that there is something to open and read below.
    Cloud().SaveToCloud();
    Settle(*game);

    // Opened, and its bytes asked for, by the signed-in player; then the player signs out.
    auto& client = game->App().Service<platform::PlayGamesClient>();
    bool isOpen = false;
    client.OpenWithAutomaticConflictResolution(
        "qel_data.sav", platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolution::UseLongestPlaytime,
        [&](platform::SavedGameStatus status, const platform::SavedGame&) {
            isOpen = status == platform::SavedGameStatus::Success;
        });
    ASSERT_TRUE(game->RunUntil([&] { return isOpen; }));
    // Empty until the callback runs, which tells "no answer yet" from an answer of any kind.
    std::optional<platform::SavedGameStatus> read;
    client.ReadBinaryData({"qel_data.sav"},
                          [&](platform::SavedGameStatus status, const std::string&) { read = status; });
    // No frame runs between the request and this call, so the read is still under way when the
    // player signs out. The callback must still come, with a status that refuses the bytes.
    client.SignOut();
    ASSERT_TRUE(game->RunUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, platform::SavedGameStatus::NotAuthenticated);
}

TEST_F(CloudSave, ACopyOverTheLimitIsRefusedBeforeItIsSent) {
    Device device;
    auto game = Start(device);
    SignInToPlayGames(*game);
    auto& client = game->App().Service<platform::PlayGamesClient>();
    std::optional<platform::SavedGame> opened;
    client.OpenWithAutomaticConflictResolution(
        "qel_data.sav", platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolution::UseLongestPlaytime,
        [&](platform::SavedGameStatus status, const platform::SavedGame& game) {
            // Here `game` is the callback's saved game, which hides the test's own `game`.
            if (status == platform::SavedGameStatus::Success) opened = game;
        });
    ASSERT_TRUE(game->RunUntil([&] { return opened.has_value(); }));

    std::optional<platform::SavedGameStatus> committed;
    client.CommitUpdate(
        *opened, {}, std::string(platform::PlayGamesClient::kMaxSavedGameBytes + 1, 'x'),
        [&](platform::SavedGameStatus status, const platform::SavedGame&) { committed = status; });
    ASSERT_TRUE(game->RunUntil([&] { return committed.has_value(); }));
    EXPECT_EQ(*committed, platform::SavedGameStatus::Refused);
    EXPECT_EQ(device.commits, 0);
}

TEST_F(CloudSave, AnOlderCopyMergesAsAnOlderLocalFileWould) {
    AllGameData old;
    {
        // This game only supplies a new player's data, which is copied out before the game ends.
        Device device;
        auto game = Start(device);
        old = DataManager::Instance()->GetAllGameData();
    }
    // The version marks the save as an older one, while the gold and the first car's unlocking
    // give the merge something to carry over.
    old.playerData.version = "0.5";
    old.playerData.gold = 3'000;
    old.listSavedCarData.At(old.listSavedCarData.begin()->first).unlocked = true;
    const std::string oldBytes = WriteSaveGame(old);

    std::string fromFile;
    {
        Device local;
        // Written before the start, so the game finds the old file and merges it as it loads. The
        // result is the standard for the cloud copy below.
        local.data.Write("SaveData/qel_data.sav", oldBytes);
        auto game = Start(local);
        fromFile = Memory();
    }
    // If the merge left the bytes as they were, a cloud load that skipped merging would pass as
    // well.
    ASSERT_TRUE(fromFile != oldBytes) << "the merge changed nothing, so this shows nothing";

    Device device;
    auto game = Start(device);
    SignInToPlayGames(*game);
    CommitDirectly(*game, oldBytes);
    Cloud().LoadFromCloud();
    Settle(*game);
    EXPECT_THAT(test::ShownToasts(*game), Toasted("message_cloud_success_load_data"));
    // The same old bytes, taken from the server this time, must give the same progress in memory
    // and in the file.
    EXPECT_TRUE(Memory() == fromFile);
    EXPECT_TRUE(File(device) == fromFile);
}

}  // namespace
}  // namespace game
