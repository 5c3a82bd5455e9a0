// The profile panel played through its buttons and fields, against the account server that the game runs
// for itself when no other is set: the whole life of an account, from registering to signing out.
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>

#include "../menus/toasts.h"
#include "engine/core/image_file.h"
#include "engine/ui/graphics/image.h"
#include "game/data/account/account_protocol.h"
#include "game/data/data_manager.h"
#include "game/data/profile_manager.h"
#include "game/shell/scene_names.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"
#include "playtest/player.h"
#include "support/online_game.h"
#include "support/test_game.h"

namespace game {
namespace {

constexpr const char* kEmail = "slide.queen@example.com";
constexpr const char* kPassword = "counter steer 99";
constexpr const char* kNewPassword = "opposite lock 42";

/// What a player sees and does in the menu of one run of the game.
class Menu {
public:
    explicit Menu(test::TestGame& game) : game(game), player(game.App()) {
        game.RunToScene(kMainMenuScene);
        if (game.Object("TutorialPanel").IsActive()) player.Tap("tutorial_start_close_button");
    }

    void Open() { player.Tap("status_profile_button"); }
    void Fill(std::initializer_list<std::pair<const char*, std::string>> fields) {
        for (const auto& [input, text] : fields) player.Type(input, text);
    }
    /// The server answers in its own time, however fast the frames go.
    void AwaitToast(std::string_view toast) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            try {
                return player.ExpectToast(toast);
            } catch (const playtest::Failure&) {
                if (std::chrono::steady_clock::now() > deadline) throw;
            }
        }
    }
    /// Sends the form and waits for the toast with that key.
    void SubmitAndAwait(std::string_view toast) {
        LetToastsGo();
        player.Tap("login_submit_button");
        AwaitToast(toast);
    }
    /// A toast that comes while another shows takes its place, and would not count as a new one.
    void LetToastsGo() { player.Wait(2.5f); }
    bool Shown(std::string_view path) { return game.Object(path).IsActive(); }
    std::string StoredPassword() {
        return game.App().Service<platform::ProtectedStorage>().Read(kPasswordSecret).value_or("(none)");
    }
    std::string StoredEmail() {
        return game.App().Service<platform::Preferences>().GetString(kEmailPreference, "(none)");
    }

    test::TestGame& game;
    playtest::Player player;
};

/// The reset code from the newest mail that the server has put in its outbox.
std::string TokenFromOutbox(const std::filesystem::path& dataDirectory) {
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory / "Server" / "outbox")) {
        if (entry.path().extension() == ".eml" && entry.path() > newest) newest = entry.path();
    }
    std::stringstream mail;
    mail << std::ifstream(newest).rdbuf();
    std::smatch match;
    const std::string text = mail.str();
    if (!std::regex_search(text, match, std::regex("Token: (\\S+)"))) throw std::runtime_error("no token");
    return match[1];
}

/// The game's own files, the server's aside, in which that text stands in the clear.
std::vector<std::string> FilesHolding(const std::filesystem::path& directory, std::string_view text) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        if (!entry.is_regular_file() || *entry.path().lexically_relative(directory).begin() == "Server")
            continue;
        std::stringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        if (bytes.str().find(text) != std::string::npos) found.push_back(entry.path().filename().string());
    }
    return found;
}

test::TestGame::Customise InDirectory(const std::filesystem::path& directory) {
    return [directory](app::ApplicationSetup& setup) { setup.settings.game.dataDirectory = directory; };
}

TEST(ProfilePanel, RegisterSignInRestartResetThePasswordSetAnAvatarAndSignOut) {
    test::TempDir data;
    {
        test::TestGame game(InDirectory(data.Path()));
        Menu menu(game);
        menu.Open();
        EXPECT_TRUE(menu.Shown("SignInContainer"));
        EXPECT_FALSE(menu.Shown("SignOutContainer"));
        EXPECT_FALSE(menu.Shown("Username"));

        menu.player.Tap("login_register_button");
        EXPECT_EQ(menu.player.Read("login_profile_value"), Text("login_register_title"));
        menu.Fill({{"login_username_input", "<b>slide</b>queen"},
                   {"login_email_input", kEmail},
                   {"login_password_input", kPassword},
                   {"login_repeat_password_input", kPassword}});
        // Masked on screen.
        EXPECT_EQ(menu.player.Read("login_password_input").find("counter"), std::string::npos);
        menu.SubmitAndAwait("message_register_success");
        EXPECT_FALSE(DataManager::Instance()->IsUserLogin());
        menu.SubmitAndAwait("message_register_user_exist");

        menu.player.Tap("login_signin_button");
        EXPECT_FALSE(menu.Shown("Username"));
        menu.SubmitAndAwait("message_signin_success");
        EXPECT_TRUE(DataManager::Instance()->IsUserLogin());
        EXPECT_TRUE(menu.Shown("SignOutContainer"));
        EXPECT_FALSE(menu.Shown("SignInContainer"));
        // The name is drawn as the player wrote it.
        EXPECT_EQ(menu.player.Read("logout_username_value"), "Hi, <b>slide</b>queen");
        EXPECT_EQ(menu.StoredEmail(), kEmail);
        EXPECT_EQ(menu.StoredPassword(), kPassword);
        game.Step();
        EXPECT_THAT(FilesHolding(data.Path(), kPassword), testing::IsEmpty());
    }

    // The next run signs in by itself; the password is then reset from another device.
    {
        test::TestGame game(InDirectory(data.Path()));
        Menu menu(game);
        menu.AwaitToast("message_signin_success");
        EXPECT_TRUE(DataManager::Instance()->IsUserLogin());
        EXPECT_EQ(DataManager::Instance()->GetPlayerName(), "<b>slide</b>queen");
        menu.Open();
        EXPECT_TRUE(menu.Shown("SignOutContainer"));
    }
    {
        // The stored password no longer signs in, but the form must still let the player in.
        test::TestGame game(InDirectory(data.Path()));
        Menu menu(game);
        menu.AwaitToast("message_signin_success");
        DataManager::Instance()->SetConnectionState(ConnectionState::OFFLINE);
        menu.Open();
        menu.player.Tap("login_forget_button");
        EXPECT_FALSE(menu.Shown("Password"));
        menu.Fill({{"login_email_input", kEmail}});
        menu.SubmitAndAwait("message_forget_password_success");

        menu.player.Tap("login_new_button");
        menu.Fill({{"login_email_input", kEmail},
                   {"login_token_input", "not the code"},
                   {"login_password_input", kNewPassword},
                   {"login_repeat_password_input", kNewPassword + std::string("  ")}});
        menu.SubmitAndAwait("message_new_password_token");
        menu.Fill({{"login_token_input", TokenFromOutbox(data.Path())}});
        menu.SubmitAndAwait("message_new_password_success");
        EXPECT_FALSE(DataManager::Instance()->IsUserLogin());
        EXPECT_EQ(menu.StoredPassword(), kPassword);

        menu.player.Tap("login_signin_button");
        menu.Fill({{"login_password_input", kPassword}});
        menu.SubmitAndAwait("message_signin_failed");
        menu.Fill({{"login_password_input", kNewPassword}});
        menu.SubmitAndAwait("message_signin_success");
        EXPECT_EQ(menu.StoredPassword(), kNewPassword);
    }

    {
        test::TestGame game(InDirectory(data.Path()));
        Menu menu(game);
        menu.AwaitToast("message_signin_success");
        menu.Open();

        // The avatar comes from the gallery, and shows here and in the status bar.
        engine::Pixmap picture(300, 120);
        std::filesystem::create_directories(data / "Pictures");
        std::ofstream(data / "Pictures/me.png", std::ios::binary) << engine::EncodePng(picture);
        menu.player.Tap("logout_avatar_button");
        menu.player.Tap("me.png");
        menu.AwaitToast("message_import_success_skin");
        const auto& avatar = game.Object("logout_avatar_button/Photo");
        ASSERT_TRUE(avatar.IsActive());
        ASSERT_NE(avatar.Get<engine::Image>()->texture, nullptr);
        EXPECT_EQ(avatar.Get<engine::Image>()->texture->Pixels().width, 200);
        EXPECT_TRUE(game.Object("status_avatar_button/Photo").IsActive());

        // Signing out wipes the progress on this device and forgets the account.
        DataManager::Instance()->SetPlayerGold(900);
        menu.player.Tap("logout_signout_warning_button");
        EXPECT_TRUE(menu.Shown("WarningPanel"));
        menu.player.Tap("logout_signout_button");
        menu.player.ExpectToast("message_signout_success");
        EXPECT_FALSE(DataManager::Instance()->IsUserLogin());
        EXPECT_FALSE(menu.Shown("ProfilePanel"));
        EXPECT_TRUE(menu.Shown("MainMenuPanel"));
        menu.player.Expect("status_name_value", "Guest");
        menu.player.Expect("status_coin_value", "0");
        EXPECT_FALSE(game.Object("status_avatar_button/Photo").IsActive());
        EXPECT_FALSE(std::filesystem::exists(data / "Livery/player_photo.png"));
        EXPECT_EQ(menu.StoredEmail(), "(none)");
        EXPECT_EQ(menu.StoredPassword(), "(none)");
    }
    {
        test::TestGame game(InDirectory(data.Path()));
        Menu menu(game);
        menu.player.Wait(2);
        EXPECT_FALSE(DataManager::Instance()->IsUserLogin());
        menu.Open();
        EXPECT_TRUE(menu.Shown("SignInContainer"));
    }
}

TEST(ProfilePanel, WithTheServerDownSaysSoAndWorksOnceItIsBack) {
    test::OnlineGame online;
    Menu menu(online.game);
    online.StopServer();
    menu.Open();
    menu.player.Tap("login_register_button");
    menu.Fill({{"login_username_input", "comeback_kid"},
               {"login_email_input", kEmail},
               {"login_password_input", kPassword},
               {"login_repeat_password_input", kPassword}});
    menu.SubmitAndAwait("message_connection_failed");

    online.StartServer();
    menu.SubmitAndAwait("message_register_success");
    menu.player.Tap("login_signin_button");
    menu.SubmitAndAwait("message_signin_success");

    // A device without a network sends nothing, from the form or at the start.
    DataManager::Instance()->SetConnectionState(ConnectionState::OFFLINE);
    menu.Open();
    online.isReachable = false;
    menu.LetToastsGo();
    menu.player.Tap("login_submit_button");
    menu.player.ExpectToast("message_connection_failed");
    EXPECT_FALSE(DataManager::Instance()->IsUserLogin());
}

TEST(ProfilePanel, ASignInReplyThatLacksAFieldOrANumberIsARefusal) {
    test::OnlineGame online;
    std::string answer;
    online.intercept = [&](const platform::HttpRequest& request, const auto& send) -> platform::HttpReply {
        if (request.url.ends_with("login.php")) return answer;
        return send();
    };
    online.game.App().Service<platform::Preferences>().SetString(kEmailPreference, kEmail);
    online.game.App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, kPassword);
    answer = "1";
    Menu menu(online.game);
    // The automatic sign-in is refused, and the account stays stored for the next start.
    menu.AwaitToast("message_signin_failed");
    EXPECT_EQ(menu.StoredEmail(), kEmail);
    EXPECT_EQ(menu.StoredPassword(), kPassword);

    menu.Open();
    menu.Fill({{"login_email_input", "other@example.com"}, {"login_password_input", "typed password"}});
    for (const char* reply : {"0\tracer\t10\t20\t30", "0\tracer\t10\tmany\t30\t40", "0"}) {
        answer = reply;
        menu.SubmitAndAwait("message_signin_failed");
        EXPECT_FALSE(DataManager::Instance()->IsUserLogin()) << reply;
    }
    answer = "0\tracer\t10\t20\t30\t40";
    menu.SubmitAndAwait("message_signin_success");
    EXPECT_EQ(DataManager::Instance()->GetPlayerData().diamond, 30);
    // A success from the form stores what was typed.
    EXPECT_EQ(menu.StoredEmail(), "other@example.com");
    EXPECT_EQ(menu.StoredPassword(), "typed password");
}

/// Holds back the first sign-in that leaves the device until the test answers it.
class HeldSignIn final : public platform::HttpClient {
public:
    HeldSignIn(std::unique_ptr<platform::HttpClient> inner, std::promise<platform::HttpReply>& held)
        : inner(std::move(inner)), held(held) {}

    std::future<platform::HttpReply> Send(platform::HttpRequest request) override {
        if (request.url.ends_with("/login.php") && !hasHeld.exchange(true)) return held.get_future();
        return inner->Send(std::move(request));
    }
    void WaitUntilIdle() override { inner->WaitUntilIdle(); }

private:
    std::unique_ptr<platform::HttpClient> inner;
    std::promise<platform::HttpReply>& held;
    std::atomic<bool> hasHeld = false;
};

TEST(ProfilePanel, AnAutomaticSignInThatAnswersAfterTheFormHasNothingLeftToSay) {
    test::TempDir data;
    std::promise<platform::HttpReply> held;
    test::TestGame game([&](app::ApplicationSetup& setup) {
        setup.settings.game.dataDirectory = data.Path();
        setup.device.wrapHttp = [&held](std::unique_ptr<platform::HttpClient> inner) {
            return std::make_unique<HeldSignIn>(std::move(inner), held);
        };
    });
    auto& http = game.App().Service<platform::HttpClient>();
    const platform::Form account{{"username", "slide_queen"}, {"password", kPassword}, {"email", kEmail}};
    ASSERT_EQ(http.Send({Helper::URL_REGISTER.Url(), account}).get(), "2");
    // The password stored here was changed on another device, so this start's sign-in will be refused.
    game.App().Service<platform::Preferences>().SetString(kEmailPreference, kEmail);
    game.App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, "the old password");

    Menu menu(game);
    menu.Open();
    menu.Fill({{"login_email_input", kEmail}, {"login_password_input", kPassword}});
    menu.SubmitAndAwait("message_signin_success");
    menu.LetToastsGo();
    held.set_value("1");
    menu.player.Wait(1);
    EXPECT_TRUE(DataManager::Instance()->IsUserLogin());
    EXPECT_THAT(test::ShownToasts(game), testing::IsEmpty());
    EXPECT_EQ(menu.StoredPassword(), kPassword);
}

/// The account remembered on this device has had its password changed elsewhere, so the start's sign-in
/// is refused; then the player signs in through the form as `typedEmail`.
class SignInAfterARefusal : public testing::TestWithParam<const char*> {};

TEST_P(SignInAfterARefusal, KeepsTheProgressOfTheSameAccountOnlyThroughTheForm) {
    test::TempDir data;
    test::TestGame game(InDirectory(data.Path()));
    auto& http = game.App().Service<platform::HttpClient>();
    for (const auto& [name, email] :
         {std::pair{"slide_queen", kEmail}, {"apex_hunter", "apex@example.com"}}) {
        const platform::Form account{{"username", name}, {"password", kPassword}, {"email", email}};
        ASSERT_EQ(http.Send({Helper::URL_REGISTER.Url(), account}).get(), "2");
    }
    game.App().Service<platform::Preferences>().SetString(kEmailPreference, kEmail);
    game.App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, "the old password");
    Menu menu(game);
    menu.AwaitToast("message_signin_failed");
    DataManager::Instance()->GetMapData(3).bestScore = 91'000;

    const std::string typed = GetParam();
    menu.Open();
    menu.Fill({{"login_email_input", typed}, {"login_password_input", kPassword}});
    menu.SubmitAndAwait("message_signin_success");
    // Another account's sign-in is as the first one's sign-out: what this device held was not its own.
    EXPECT_EQ(DataManager::Instance()->GetMapData(3).bestScore, typed == kEmail ? 91'000 : 0);
    EXPECT_EQ(menu.StoredEmail(), typed);
}

INSTANTIATE_TEST_SUITE_P(ProfilePanel, SignInAfterARefusal, testing::Values(kEmail, "apex@example.com"));

TEST(ProfilePanel, OfflineAtTheStartTheRememberedAccountWaitsForTheNextStart) {
    test::OnlineGame online;
    online.isReachable = false;
    online.game.App().Service<platform::Preferences>().SetString(kEmailPreference, kEmail);
    online.game.App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, kPassword);
    Menu menu(online.game);
    menu.player.ExpectToast("message_connection_failed");
    EXPECT_FALSE(DataManager::Instance()->IsUserLogin());
    EXPECT_EQ(menu.StoredEmail(), kEmail);
    EXPECT_EQ(menu.StoredPassword(), kPassword);
}

}  // namespace
}  // namespace game
