#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "server/accounts/account.h"
#include "server/clock.h"

namespace server {

/// The accounts' database, for any thread. A change is on disk when its call returns, and a read never waits
/// for one. Names and addresses are compared without regard to ASCII case. Failures are thrown.
class AccountStore {
public:
    explicit AccountStore(const std::filesystem::path& file);
    ~AccountStore();

    Registration Create(const std::string& name, const std::string& email, const std::string& passwordHash);
    std::optional<Account> Find(const std::string& email) const;
    void SetBalance(AccountId id, Balance balance, int value);

    /// The highest first; of equals, the older account.
    std::vector<Account> Leaders(Balance balance, int count) const;
    /// The place in that order, from 1.
    int RankOf(const Account& account, Balance balance) const;

    /// Also clears away every token that has expired.
    void AddResetToken(AccountId id, const std::string& tokenHash, Time now, Time expiry);
    bool HasResetToken(AccountId id, const std::string& tokenHash, Time now) const;
    /// Sets the password and spends all the account's tokens. False when that one is spent already.
    bool RedeemResetToken(AccountId id, const std::string& tokenHash, const std::string& passwordHash);

private:
    struct Connection;
    std::unique_ptr<Connection> writer;
    std::unique_ptr<Connection> reader;
    std::unique_ptr<Connection> ranker;  ///< Counting takes milliseconds, which `Find` must not wait for.
};

}  // namespace server
