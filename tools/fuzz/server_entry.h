#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/account_routes.h"
#include "server/accounts/account_store.h"
#include "server/accounts/accounts.h"
#include "server/mail/mailer.h"
#include "server/saved_games.h"

namespace fuzz {

/// The account and saved-game routes of the server over a database of their own, with one account whose
/// password has been checked once, so that requests which carry it answer quickly. The clock moves five
/// seconds with each request.
class ServerRoutes {
public:
    static constexpr const char* kEmail = "driver@example.org";
    static constexpr const char* kPassword = "a driver's secret";

    ServerRoutes() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentrova-routes-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no directory for the routes");
        directory = pattern;
        store = std::make_unique<server::AccountStore>(directory / "accounts.db");
        mailer = server::MakeOutboxMailer(directory / "outbox", "noreply@example.org");
        accounts = std::make_unique<server::Accounts>(*store, *mailer, clock);
        routes = server::AccountRoutes(*accounts, *store, clock);
        std::ranges::move(server::SavedGameRoutes(*accounts, directory / "SavedGames"),
                          std::back_inserter(routes));
        if (accounts->Register("the_driver", {kEmail, kPassword, "home"}) != server::Registration::Created ||
            !accounts->SignIn({kEmail, kPassword, "home"})) {
            throw std::runtime_error("the routes have no account");
        }
    }
    ~ServerRoutes() {
        routes.clear();
        accounts.reset();
        mailer.reset();
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(directory, error);
    }
    ServerRoutes(const ServerRoutes&) = delete;
    ServerRoutes& operator=(const ServerRoutes&) = delete;

    /// The first byte picks the route and the second the client's address; the rest is the form's body, as
    /// the network thread hands it on once it has come in whole. Returns the reply, or nothing where the
    /// server refuses the body for its size or answers status 500 for an exception.
    std::optional<std::string> Answer(std::span<const std::uint8_t> bytes) {
        if (bytes.size() < 2) return {};
        now += std::chrono::seconds(5);
        const server::Route& route = routes[bytes[0] % routes.size()];
        const std::string_view body(reinterpret_cast<const char*>(bytes.data() + 2), bytes.size() - 2);
        if (body.size() > route.bodyLimit) return {};
        const server::Request request{server::Form(body),
                                      bytes[1] % 2 ? "home" : std::string(1, char(bytes[1]))};
        route.lane(request);
        try {
            return route.answer(request);
        } catch (const std::exception&) {
            return {};
        }
    }

private:
    std::filesystem::path directory;
    /// Moves on with each request, so that the throttles let go within a few hundred and still count.
    server::Time now = std::chrono::sys_days(std::chrono::year(2031) / 3 / 9);
    server::Clock clock = [this] { return now; };
    std::unique_ptr<server::AccountStore> store;
    std::unique_ptr<server::Mailer> mailer;
    std::unique_ptr<server::Accounts> accounts;
    std::vector<server::Route> routes;
};

}  // namespace fuzz
