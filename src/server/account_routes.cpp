/*
 * Answers the game's account requests over HTTP with short text replies. AccountRoutes builds the
 * table, in which each route pairs a path with a function that picks a lane and one that answers.
 * Routes for owners sign the sender in first and hand the account on; the others work from the
 * form alone. The handlers keep no state of their own and leave the work to Accounts and
 * AccountStore.
 */
#include "server/account_routes.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace server {
namespace {

constexpr const char* kDone = "0";
constexpr const char* kRefused = "1";
constexpr int kLeaderboardRows = 50;

// Copied into every route. The copies share `accounts` and `store` by reference but each has its
// own clock.
struct Services {
    Accounts& accounts;
    AccountStore& store;
    Clock clock;
};

Credentials CredentialsOf(const Request& request) {
    return {request.form.Text("email"), request.form.Text("password"), request.client};
}

// The cast relies on an index from 0 to 3, hence the limit of `kBalanceCount - 1`. An empty result
// makes the handlers refuse.
std::optional<Balance> BalanceOf(const Request& request) {
    const std::optional<int> index = request.form.Number("index", kBalanceCount - 1);
    if (!index) return {};
    return static_cast<Balance>(*index);
}

// Sends the enum's number, so reordering an enum changes the protocol. The meaning is the enum's
// own: for a Registration "2" is success and "0" is a taken name, not `kDone`.
std::string Code(auto result) { return std::to_string(static_cast<int>(result)); }

// A balance of 250 becomes "0", a TAB and "250".
std::string Record(const auto& fields) { return fmt::format("{}\t{}", kDone, fields); }

// Numbers go out as JSON strings, and the ordered type keeps the keys in the order written here.
nlohmann::ordered_json RankRow(int rank, const Account& account) {
    return {{"rank", std::to_string(rank)},
            {"username", account.name},
            {"score", std::to_string(account[Balance::BestScore])},
            {"gold", std::to_string(account[Balance::Gold])},
            {"diamond", std::to_string(account[Balance::Diamonds])},
            {"trophy", std::to_string(account[Balance::Trophies])}};
}

std::string Register(const Services& services, const Request& request) {
    return Code(services.accounts.Register(request.form.Text("username"), CredentialsOf(request)));
}

std::string ForgetPassword(const Services& services, const Request& request) {
    return services.accounts.MailResetToken(request.form.Text("email"), request.client) ? kDone : kRefused;
}

std::string ResetPassword(const Services& services, const Request& request) {
    return Code(services.accounts.ResetPassword(request.form.Text("token"), CredentialsOf(request)));
}

std::string ServerTime(const Services& services, const Request&) {
    // gmtime gives UTC, which the literal Z in the format promises.
    return Record(fmt::format("{:%FT%TZ}", fmt::gmtime(services.clock())));
}

// The sign-in has already happened in ForOwner. The reply is the status, the name and the four
// balances in the order of the Balance enum.
std::string Login(const Services&, const Request&, const Account& account) {
    return Record(fmt::format("{}\t{}", account.name, fmt::join(account.balances, "\t")));
}

std::string GetUserData(const Services&, const Request& request, const Account& account) {
    const std::optional<Balance> balance = BalanceOf(request);
    return balance ? Record(account[*balance]) : kRefused;
}

// The value replaces the balance and is not added to it. Both fields are checked before anything
// is written.
std::string UpdateUserData(const Services& services, const Request& request, const Account& account) {
    const std::optional<Balance> balance = BalanceOf(request);
    const std::optional<int> value = request.form.Number("value", kHighestBalance);
    if (!balance || !value) return kRefused;
    services.store.SetBalance(account.id, *balance, *value);
    return kDone;
}

std::string GetRankData(const Services& services, const Request& request, const Account& account) {
    const std::optional<Balance> balance = BalanceOf(request);
    const std::optional<int> ownRow = request.form.Number("mydata", 1);
    if (!balance || !ownRow) return kRefused;

    auto rows = nlohmann::ordered_json::array();
    if (*ownRow == 1) {
        // The rank is worked out from the same signed-in copy of the account that fills the row,
        // so the two agree.
        rows.push_back(RankRow(services.store.RankOf(account, *balance), account));
    } else {
        int rank = 0;
        // Ranks follow position, so equal balances still get different ranks. The store breaks
        // ties by id here and in RankOf alike, which keeps a player's own row in step with the
        // list.
        for (const Account& leader : services.store.Leaders(*balance, kLeaderboardRows))
            rows.push_back(RankRow(++rank, leader));
    }
    return Record(rows.dump());
}

std::string PathOf(std::string_view name) { return fmt::format("/project/zentrova/{}.php", name); }

// The lane is fixed, since there is no sign-in whose cost could vary. `bind_front` stores a copy
// of `services`.
Route ForAnyone(const Services& services, const char* method, std::string_view name, Lane lane,
                std::string (*answer)(const Services&, const Request&)) {
    return {method, PathOf(name), [lane](const Request&) { return lane; }, std::bind_front(answer, services)};
}

/// `answer` is reached only with the account's password.
Route ForOwner(const Services& services, std::string_view name, Lane lane,
               std::string (*answer)(const Services&, const Request&, const Account&)) {
    // The lane is chosen before the request is answered. A sign-in that is slow moves even a quick
    // route to the hashing lane, so that it does not hold up the quick ones.
    const auto chooseLane = [services, lane](const Request& request) {
        return services.accounts.SignInIsSlow(CredentialsOf(request)) ? Lane::Hashing : lane;
    };
    const auto signInAndAnswer = [services, answer](const Request& request) {
        // A failed sign-in gets the same "1" as a bad field. The account lives only as long as
        // this call, so a handler must not keep a reference to it.
        const std::optional<Account> account = services.accounts.SignIn(CredentialsOf(request));
        return account ? answer(services, request, *account) : kRefused;
    };
    return {"POST", PathOf(name), chooseLane, signInAndAnswer};
}

}  // namespace

// A handler's lane should fit its own work beyond the sign-in: those given Quick here touch no
// store, while those that read ranks or write balances run in Disk.
std::vector<Route> AccountRoutes(Accounts& accounts, AccountStore& store, const Clock& clock) {
    const Services services{accounts, store, clock};
    return {
        ForAnyone(services, "POST", "register", Lane::Hashing, Register),
        ForAnyone(services, "POST", "forget_password", Lane::Disk, ForgetPassword),
        ForAnyone(services, "POST", "reset_password", Lane::Hashing, ResetPassword),
        ForAnyone(services, "GET", "server_time", Lane::Quick, ServerTime),
        ForOwner(services, "login", Lane::Quick, Login),
        ForOwner(services, "get_user_data", Lane::Quick, GetUserData),
        ForOwner(services, "update_user_data", Lane::Disk, UpdateUserData),
        ForOwner(services, "get_rank_data", Lane::Disk, GetRankData),
    };
}

}  // namespace server
