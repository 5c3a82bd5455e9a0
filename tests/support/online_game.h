#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/data/account/account_protocol.h"
#include "server/server.h"
#include "support/test_game.h"

namespace test {

/// The real game and a real server of its own, with the network between them in the test's hands.
class OnlineGame {
public:
    /// Stands between the game and the wire. `send` makes the real exchange.
    using Interceptor = std::function<platform::HttpReply(const platform::HttpRequest& request,
                                                          const std::function<platform::HttpReply()>& send)>;

    static constexpr const char* kEmail = "driver@example.com";
    static constexpr const char* kPassword = "sideways all day";

    explicit OnlineGame(const TestGame::Customise& customise = {});

    /// Registers the account and leaves the game signed in to it.
    void SignIn();
    /// From the main menu through the hub's multiplayer panel, as a player goes.
    void OpenLobby();
    void StopServer() { server.reset(); }
    /// On the same port, with the same accounts.
    void StartServer();

    int ServerValue(game::UserDataIndex index);
    void SetServerValue(game::UserDataIndex index, int value);

    bool isReachable = true;
    /// How far the server's clock is ahead of the real one. The server reads it from its own threads.
    std::atomic<std::chrono::seconds> serverClockShift{};
    Interceptor intercept;

private:
    class Wire;
    class Aerial;

    void Prepare(app::ApplicationSetup& setup);
    std::string Post(game::Helper::Endpoint endpoint, platform::Form form);

    TempDir serverData;
    int port = 0;
    std::optional<server::Server> server;
    platform::HttpClient* directClient = nullptr;

public:
    TestGame game;
};

}  // namespace test
