#pragma once

#include <mutex>
#include <optional>

#include "server/accounts/account_store.h"
#include "server/accounts/throttle.h"

namespace server {

/// Checks the password that every request carries, from any thread. One that was right is remembered as a
/// keyed hash, so that only the first check is slow.
///
/// Failures are counted by account and client together, so a stranger shuts out nobody else.
class Authenticator {
public:
    static constexpr int kFailuresPerAccount = 10;  ///< From one client.
    static constexpr int kFailuresPerClient = 100;  ///< Over all accounts.
    /// A stranger may share a player's address, so past those limits a remembered password still passes from
    /// where it was last used. That lets the stranger guess on, so this has a limit of its own.
    static constexpr int kFailuresBesideOwner = 200;

    Authenticator(const AccountStore& store, const Clock& clock);

    /// Empty for a wrong password, an unknown address or a throttled client.
    std::optional<Account> SignIn(const Credentials& credentials);
    /// Whether `SignIn` would be slow. It answers at once.
    bool NeedsHashing(const Credentials& credentials) const;
    /// Forgets the old password, and the failures of the client that changed it.
    void OnPasswordChanged(const Credentials& credentials);

private:
    struct Remembered {
        std::string digest;
        std::string passwordHash;  ///< What it was checked against; it is void once the account has another.
        std::string client;
    };

    /// The hash that this password matched, if it is the remembered one.
    std::optional<std::string> Recall(const Credentials& credentials) const;
    bool IsOwnersClient(const Credentials& credentials) const;
    bool IsThrottled(const Credentials& credentials) const;
    std::optional<Account> Check(const Credentials& credentials) const;

    const AccountStore& store;
    const std::string digestKey;
    Throttle accountFailures;
    Throttle clientFailures;
    mutable std::mutex mutex;
    RecentMap<Remembered> remembered;
};

}  // namespace server
