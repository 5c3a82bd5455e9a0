/*
 * Runs the game against an account server inside the test process, with two hooks between them.
 * `Prepare` starts the server first, because the game's settings need its port and certificate,
 * then puts `Wire` around the HTTP client and `Aerial` in place of the reachability check; both
 * read the owner's fields at each call. The account helpers post through the unwrapped client, so
 * an interceptor neither sees nor blocks them.
 */
#include "support/online_game.h"

#include "engine/ui/controls/button.h"
#include "game/data/data_manager.h"
#include "game/shell/scene_names.h"

namespace test {

using game::UserDataIndex;
namespace Helper = game::Helper;

class OnlineGame::Wire final : public platform::HttpClient {
public:
    Wire(const OnlineGame& owner, std::unique_ptr<HttpClient> real) : owner(owner), real(std::move(real)) {}

    std::future<platform::HttpReply> Send(platform::HttpRequest request) override {
        if (!owner.intercept) return real->Send(request);
        std::promise<platform::HttpReply> reply;
        // The interceptor runs to its end inside this call, and the future returned is already
        // filled. Without a call to `send` nothing goes out; each call makes a fresh exchange and
        // waits for it.
        reply.set_value(owner.intercept(request, [&] { return real->Send(request).get(); }));
        return reply.get_future();
    }
    void WaitUntilIdle() override { real->WaitUntilIdle(); }

private:
    const OnlineGame& owner;
    std::unique_ptr<HttpClient> real;
};

class OnlineGame::Aerial final : public platform::Reachability {
public:
    explicit Aerial(const OnlineGame& owner) : owner(owner) {}
    bool IsNetworkReachable() const override { return owner.isReachable; }

private:
    const OnlineGame& owner;
};

// Building `game` runs `Prepare`, which uses the server, its folder and the port, so `game` must
// stay declared after them. `customise` comes last and can override what was prepared.
OnlineGame::OnlineGame(const TestGame::Customise& customise)
    : game([&](app::ApplicationSetup& setup) {
          Prepare(setup);
          if (customise) customise(setup);
      }) {}

void OnlineGame::SignIn() {
    Post(Helper::URL_REGISTER, {{"username", "night_runner"}, {"password", kPassword}, {"email", kEmail}});
    game.App().Service<platform::Preferences>().SetString(game::kEmailPreference, kEmail);
    game.App().Service<platform::ProtectedStorage>().Write(game::kPasswordSecret, kPassword);
    game::DataManager::Instance()->SetConnectionState(game::ConnectionState::ONLINE);
}

void OnlineGame::OpenLobby() {
    game.RunToScene(game::kMainMenuScene);
    game.Get<engine::Button>("tutorial_start_close_button").Click();
    game.Get<engine::Button>("menu_multiplayer_button").Click();
    game.Get<engine::Button>("multiplayer_lobby_button").Click();
    game.RunToScene(game::kLobbyScene);
}

void OnlineGame::StartServer() {
    // The first start passes port 0 and stores the port it was given. A later start passes that
    // number, so the address in the game's settings still holds.
    server.emplace(server::ServerOptions{.dataDirectory = serverData.Path(), .port = port, .clock = [this] {
                                             return std::chrono::system_clock::now() +
                                                    serverClockShift.load();
                                         }});
    port = server->Port();
}

int OnlineGame::ServerValue(UserDataIndex index) {
    const platform::Form form{
        {"email", kEmail}, {"index", std::to_string(static_cast<int>(index))}, {"password", kPassword}};
    return game::AccountServerProtocol::ParseValue(Post(Helper::URL_GET_USER_DATA, form)).value();
}

void OnlineGame::SetServerValue(UserDataIndex index, int value) {
    if (Post(Helper::URL_UPDATE_USER_DATA, Helper::FormData(true, index, value)) != "0") {
        throw std::runtime_error("the server refused the value");
    }
}

void OnlineGame::Prepare(app::ApplicationSetup& setup) {
    StartServer();
    setup.settings.game.serverAddress = fmt::format("https://127.0.0.1:{}", port);
    setup.settings.serverCertificate = server->CertificateFile();
    setup.device.reachability = std::make_shared<Aerial>(*this);
    setup.device.wrapHttp = [this](std::unique_ptr<platform::HttpClient> real) {
        // `Wire` takes ownership, so this pointer is good only while that wrapper lives.
        directClient = real.get();
        return std::make_unique<Wire>(*this, std::move(real));
    };
}

std::string OnlineGame::Post(Helper::Endpoint endpoint, platform::Form form) {
    return directClient->Send({endpoint.Url(), std::move(form)}).get().value();
}

}  // namespace test
