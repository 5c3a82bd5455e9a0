/*
 * Registers accounts, mails reset tokens and exchanges a token for a new password. Fields that
 * break the rules are turned away before the store or the slow password hash is reached. A reset
 * takes two calls: `MailResetToken` stores a token's hash and mails the token itself, and
 * `ResetPassword` hashes what the player typed and looks for the same hash. After a password is
 * set, the authenticator has to be told, or it would keep the old failures and the old remembered
 * password.
 */
#include "server/accounts/accounts.h"

#include <fmt/format.h>

#include "server/accounts/field_rules.h"
#include "server/accounts/secrets.h"

namespace server {
namespace {

Mail ResetMail(const Account& account, const std::string& token, Time now) {
    return {
        .to = account.email,
        .subject = "Your Zentrova password",
        .text = fmt::format("To choose a new password, type this into the game within {} minutes.\r\n\r\n"
                            "Token: {}\r\n\r\n"
                            "If you did not ask for it, ignore this mail: your password stays as it is.\r\n",
                            Accounts::kTokenLifetime.count(), token),
        .date = now};
}

}  // namespace

Accounts::Accounts(AccountStore& store, Mailer& mailer, const Clock& clock)
    : store(store),
      mailer(mailer),
      clock(clock),
      authenticator(store, clock),
      accountMails(clock),
      clientMails(clock),
      tokenGuesses(clock) {}

Registration Accounts::Register(const std::string& name, const Credentials& credentials) {
    if (!IsValidUserName(name) || !IsValidEmail(credentials.email) ||
        !IsValidPassword(credentials.password)) {
        return Registration::Refused;
    }
    // The hash is made before the store looks for a duplicate, so a name or address that is taken
    // costs as much time as a new one.
    const Registration result = store.Create(name, credentials.email, HashPassword(credentials.password));
    if (result == Registration::Created) authenticator.OnPasswordChanged(credentials);
    return result;
}

bool Accounts::MailResetToken(const std::string& email, const std::string& client) {
    const std::optional<Account> account = Find(email);
    // The order matters: an unknown address adds to neither count, and a client past its own limit
    // adds nothing to the account's. `Add` includes the present request, so the 20th mail for a
    // client still goes out and the 21st does not.
    if (!account || clientMails.Add(client) > kMailsPerClient ||
        accountMails.Add(account->email) > kMailsPerAccount)
        return false;

    const std::string token = MakeResetToken();
    const Time now = clock();
    // Stored before it is mailed, so a token that arrives is one the store already knows.
    store.AddResetToken(account->id, HashResetToken(token), now, now + kTokenLifetime);
    mailer.Send(ResetMail(*account, token, now));
    return true;
}

PasswordReset Accounts::ResetPassword(const std::string& token, const Credentials& credentials) {
    if (!IsValidPassword(credentials.password)) return PasswordReset::Refused;
    const std::optional<Account> account = Find(credentials.email);
    if (!account) return PasswordReset::WrongToken;
    // Right and wrong tokens both count, and the 11th try in a window is refused before its token
    // is looked at.
    if (tokenGuesses.Add(account->email + ' ' + credentials.client) > kTokenGuesses)
        return PasswordReset::Refused;

    const std::string tokenHash = HashResetToken(token);
    // The cheap look-up comes first, so a wrong token never costs a password hash. Two requests
    // with the same token can both pass it; `RedeemResetToken` then decides, and the later one
    // gets `WrongToken`.
    if (!store.HasResetToken(account->id, tokenHash, clock()) ||
        !store.RedeemResetToken(account->id, tokenHash, HashPassword(credentials.password))) {
        return PasswordReset::WrongToken;
    }
    authenticator.OnPasswordChanged(credentials);
    return PasswordReset::Changed;
}

std::optional<Account> Accounts::Find(const std::string& email) const {
    return IsValidEmail(email) ? store.Find(email) : std::nullopt;
}

}  // namespace server
