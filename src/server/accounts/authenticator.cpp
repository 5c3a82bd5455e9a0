/*
 * Signs a player in by the cheapest check that will do: first the remembered digest, then the slow
 * hash. `SignIn` leaves the decision to `Check` and afterwards records the outcome, as a
 * remembered password or as a failure. The throttles lock themselves, while `mutex` guards only
 * `remembered` and is never held during a slow hash or a look-up in the store.
 */
#include "server/accounts/authenticator.h"

#include <cctype>

#include "server/accounts/field_rules.h"
#include "server/accounts/secrets.h"

namespace server {
namespace {

constexpr std::size_t kRememberedLimit = 50'000;

/// The same for every spelling that finds the account.
std::string AccountKey(const Credentials& credentials) {
    std::string key = credentials.email;
    for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return key;
}

// A valid address holds no space, so the two parts cannot run into each other.
std::string AttemptKey(const Credentials& credentials) {
    return AccountKey(credentials) + ' ' + credentials.client;
}

}  // namespace

Authenticator::Authenticator(const AccountStore& store, const Clock& clock)
    : store(store),
      digestKey(MakeDigestKey()),
      accountFailures(clock),
      clientFailures(clock),
      remembered(kRememberedLimit) {}

std::optional<Account> Authenticator::SignIn(const Credentials& credentials) {
    if (!IsValidEmail(credentials.email) || !IsValidPassword(credentials.password)) return {};

    std::optional<Account> account = Check(credentials);
    if (account) {
        const std::scoped_lock lock(mutex);
        // This also runs when the password was recalled, so the owner's client is the one that
        // signed in last.
        remembered.Use(AccountKey(credentials)) = {Digest(credentials.password, digestKey),
                                                   account->passwordHash, credentials.client};
    } else if (!IsThrottled(credentials)) {
        // Both counts rise only while neither limit is reached. Past that, only the owner's client
        // is counted on, from 10 towards the 200 at which `Check` refuses the remembered password
        // too.
        accountFailures.Add(AttemptKey(credentials));
        clientFailures.Add(credentials.client);
    } else if (IsOwnersClient(credentials)) {
        // Other refusals add no key, or a throttled client could push its own count out of the table.
        accountFailures.Add(AttemptKey(credentials));
    }
    return account;
}

bool Authenticator::NeedsHashing(const Credentials& credentials) const {
    // A throttled request never reaches the slow hash, whatever its password. The store is not
    // asked, so an unknown address is reported as slow although `SignIn` would refuse it quickly.
    return !IsThrottled(credentials) && !Recall(credentials);
}

void Authenticator::OnPasswordChanged(const Credentials& credentials) {
    // Only the count for this account and client goes; the client's total over all accounts stays.
    accountFailures.Clear(AttemptKey(credentials));
    const std::scoped_lock lock(mutex);
    remembered.Erase(AccountKey(credentials));
}

std::optional<std::string> Authenticator::Recall(const Credentials& credentials) const {
    const std::string digest = Digest(credentials.password, digestKey);
    const std::scoped_lock lock(mutex);
    const Remembered* known = remembered.Find(AccountKey(credentials));
    if (!known || !SameDigest(known->digest, digest)) return {};
    return known->passwordHash;
}

bool Authenticator::IsOwnersClient(const Credentials& credentials) const {
    const std::scoped_lock lock(mutex);
    const Remembered* known = remembered.Find(AccountKey(credentials));
    return known && known->client == credentials.client;
}

bool Authenticator::IsThrottled(const Credentials& credentials) const {
    return accountFailures.Count(AttemptKey(credentials)) >= kFailuresPerAccount ||
           clientFailures.Count(credentials.client) >= kFailuresPerClient;
}

std::optional<Account> Authenticator::Check(const Credentials& credentials) const {
    // Read once, so that one answer governs both the way in and the choice of the slow hash below.
    const bool throttled = IsThrottled(credentials);
    if (throttled && (!IsOwnersClient(credentials) ||
                      accountFailures.Count(AttemptKey(credentials)) >= kFailuresBesideOwner))
        return {};

    std::optional<Account> account = store.Find(credentials.email);
    if (!account) return {};
    // Comparing with the hash now in the store voids a remembered password after a change. When
    // nothing is recalled, the empty optional equals no hash and the slow check follows.
    if (Recall(credentials) == account->passwordHash) return account;
    if (!throttled && MatchesHash(credentials.password, account->passwordHash)) return account;
    return {};
}

}  // namespace server
