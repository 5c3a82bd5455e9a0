#pragma once

#include "server/accounts/account_store.h"
#include "server/accounts/authenticator.h"
#include "server/mail/mailer.h"

namespace server {

/// The numbers are the codes of the reply.
enum class PasswordReset { WrongToken, Changed, Refused };

/// The rules of registering, signing in and resetting a password, for any thread. It takes fields as they
/// were sent and knows nothing of HTTP.
class Accounts {
public:
    static constexpr std::chrono::minutes kTokenLifetime{30};
    /// These three are counted over a `Throttle::kWindow`.
    static constexpr int kMailsPerAccount = 5;
    static constexpr int kMailsPerClient = 20;
    static constexpr int kTokenGuesses = 10;  ///< At one account from one client.

    Accounts(AccountStore& store, Mailer& mailer, const Clock& clock);

    Registration Register(const std::string& name, const Credentials& credentials);

    std::optional<Account> SignIn(const Credentials& credentials) {
        return authenticator.SignIn(credentials);
    }
    bool SignInIsSlow(const Credentials& credentials) const {
        return authenticator.NeedsHashing(credentials);
    }

    /// Earlier tokens stay valid, or a stranger could void the one that a player is typing.
    bool MailResetToken(const std::string& email, const std::string& client);
    /// `credentials` hold the new password.
    PasswordReset ResetPassword(const std::string& token, const Credentials& credentials);

private:
    std::optional<Account> Find(const std::string& email) const;

    AccountStore& store;
    Mailer& mailer;
    Clock clock;
    Authenticator authenticator;
    Throttle accountMails;
    Throttle clientMails;
    Throttle tokenGuesses;
};

}  // namespace server
