/*
 * Tests sign-in, password resets and their limits against a real account store in a temporary
 * folder. The fixture is also the mailer, so it picks the reset token out of each mail, and it
 * supplies the clock, which tests move forward by changing now. Failures are counted by account
 * and by client, so many checks repeat a request from another client to show whose count has run
 * out.
 */
#include "server/accounts/accounts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "server/accounts/field_rules.h"
#include "server/accounts/secrets.h"
#include "support/temp_dir.h"

namespace server {
namespace {

using namespace std::string_literals;

class AccountsTest : public testing::Test, public Mailer {
protected:
    // Runs after all members are built, so every test starts with the owner registered but not yet
    // signed in.
    AccountsTest() { accounts.Register("Zoe Drifter", owner); }
    static void SetUpTestSuite() { InitialiseSecrets(); }

    // Skips the seven characters of "Token: " and takes the twelve that follow.
    void Send(const Mail& mail) override { token = mail.text.substr(mail.text.find("Token: ") + 7, 12); }

    std::string NewToken() {
        EXPECT_TRUE(accounts.MailResetToken(owner.email, owner.client));
        // Read straight after the request, so Send must have been called before MailResetToken
        // returned.
        return token;
    }

    Credentials From(const char* client) const { return {owner.email, owner.password, client}; }

    void Guess(const char* client, int times) {
        for (int i = 0; i < times; ++i) {
            // Alternates between two spellings of the address, which must count towards the same
            // account.
            EXPECT_FALSE(accounts.SignIn({i % 2 ? owner.email : "ZOE@example.org", "a bad guess", client}));
        }
    }

    const Credentials owner{"zoe@example.org", "right password", "home"};
    std::string token;
    Time now = std::chrono::sys_days(std::chrono::year(2031) / 3 / 9);
    test::TempDir data;
    AccountStore store{data / "accounts.db"};
    // Declared last because it uses the store, the mailer and the clock. It is built after the
    // store and destroyed before it.
    Accounts accounts{store, *this, [this] { return now; }};
};

TEST_F(AccountsTest, AGuesserIsShutOutForAWhileAndNobodyElseIs) {
    EXPECT_TRUE(accounts.SignInIsSlow(owner));
    ASSERT_TRUE(accounts.SignIn(owner));
    // Once the owner has signed in from this client, the next sign-in there is no longer expected
    // to be slow.
    EXPECT_FALSE(accounts.SignInIsSlow(owner));

    Guess("elsewhere", Authenticator::kFailuresPerAccount);
    // The password is right this time; the client is refused for its earlier failures.
    EXPECT_FALSE(accounts.SignIn(From("elsewhere")));
    EXPECT_TRUE(accounts.SignIn(owner));
    // This client is new to the account and still gets in, so the guesses did not lock the account
    // as a whole.
    EXPECT_TRUE(accounts.SignIn(From("holiday")));
    now += Throttle::kWindow;
    EXPECT_TRUE(accounts.SignIn(From("elsewhere")));
}

TEST_F(AccountsTest, AGuesserAtThePlayersAddressNeitherShutsThemOutNorGuessesForEver) {
    ASSERT_TRUE(accounts.SignIn(owner));
    Guess("home", Authenticator::kFailuresBesideOwner - 1);
    // A good sign-in does not wipe out the failures beside it: one more guess below reaches the
    // limit.
    EXPECT_TRUE(accounts.SignIn(owner));
    Guess("home", 1);
    EXPECT_FALSE(accounts.SignIn(owner));

    // The way back in: resetting the password by mail lifts the refusal for this client.
    EXPECT_EQ(accounts.ResetPassword(NewToken(), owner), PasswordReset::Changed);
    EXPECT_TRUE(accounts.SignIn(owner));
}

TEST_F(AccountsTest, GuessesSpreadOverManyAccountsAreThrottled) {
    for (int i = 0; i < Authenticator::kFailuresPerClient; ++i) {
        // A different address each time keeps every account's count at one, so the limit reached
        // is the client's own.
        accounts.SignIn({fmt::format("{}@example.org", i), "a bad guess", "elsewhere"});
    }
    EXPECT_FALSE(accounts.SignIn(From("elsewhere")));
    EXPECT_TRUE(accounts.SignIn(owner));
}

TEST_F(AccountsTest, ATokenServesOnceForItsOwnAccountUntilItExpires) {
    const Credentials other{"other@example.org", "other password", "home"};
    ASSERT_EQ(accounts.Register("Somebody", other), Registration::Created);
    const std::string expired = NewToken();
    // A token is already expired at exactly kTokenLifetime.
    now += Accounts::kTokenLifetime;
    EXPECT_EQ(accounts.ResetPassword(expired, owner), PasswordReset::WrongToken);

    const std::string first = NewToken();
    const std::string second = NewToken();
    // A try with the wrong account does not use the token up, since it still works below.
    EXPECT_EQ(accounts.ResetPassword(first, other), PasswordReset::WrongToken);
    // Spaces around the token and small letters are accepted, as a person might type it.
    std::string typed = " " + first + "\n";
    for (char& letter : typed) letter = static_cast<char>(std::tolower(letter));
    EXPECT_EQ(accounts.ResetPassword(typed, owner), PasswordReset::Changed);
    EXPECT_EQ(accounts.ResetPassword(first, owner), PasswordReset::WrongToken);
    // Changing the password also ends the other token that was still open.
    EXPECT_EQ(accounts.ResetPassword(second, owner), PasswordReset::WrongToken);
}

TEST_F(AccountsTest, MailsAndTokenGuessesAreThrottled) {
    for (int i = 0; i < Accounts::kMailsPerAccount; ++i) NewToken();
    // The mails were asked for from "home", yet "elsewhere" is refused under another spelling, so
    // the limit belongs to the account.
    EXPECT_FALSE(accounts.MailResetToken("ZOE@example.org", "elsewhere"));
    for (int i = 0; i < Accounts::kTokenGuesses; ++i) {
        EXPECT_EQ(accounts.ResetPassword("guess", From("elsewhere")), PasswordReset::WrongToken);
    }
    // The token is right, but this client has used up its guesses. The refusal leaves the token
    // valid for the owner's client.
    EXPECT_EQ(accounts.ResetPassword(token, From("elsewhere")), PasswordReset::Refused);
    EXPECT_EQ(accounts.ResetPassword(token, owner), PasswordReset::Changed);
}

TEST(FieldRules, CountLikeTheFormsAndRefuseWhatCouldBreakAReplyOrAMail) {
    // The shortest length is 8 UTF-16 units: four cars make 8 and pass, while seven é make 7 and
    // fail, though they take 14 bytes. Control characters and broken UTF-8 are refused whatever
    // the length.
    const std::vector<std::tuple<bool (*)(std::string_view), std::string, bool>> cases{
        {IsValidUserName, "12345678", true},
        {IsValidUserName, "ééééééé", false},
        {IsValidUserName, "🚗🚗🚗🚗", true},
        {IsValidUserName, std::string(65, 'a'), false},
        {IsValidUserName, "1234\0 5678"s, false},
        {IsValidUserName, "12345678\u0085", false},
        {IsValidUserName, "12345678\xC3", false},
        {IsValidPassword, "1234567 ", true},
        {IsValidPassword, "1234567", false},
        {IsValidPassword, "12345678\xED\xA0\x80", false},
        {IsValidEmail, "zoë/o'neil+x@example.org", true},
        {IsValidEmail, "", false},
        {IsValidEmail, "@example.org", false},
        {IsValidEmail, "a@b.org@c.org", false},
        {IsValidEmail, "a@b.org>,<c", false},
        {IsValidEmail, "a@b.org\nb", false},
        {IsValidEmail, std::string(250, 'a') + "@b.org", false},
    };
    for (const auto& [rule, text, valid] : cases) EXPECT_EQ(rule(text), valid) << text;
}

TEST(RecentMap, DropsTheKeyUsedLongestAgo) {
    RecentMap<int> map(2);
    // The second "a" makes "b" the one used longest ago, so "c" pushes "b" out and "a" keeps its
    // count of 2.
    for (const char* key : {"a", "b", "a", "c"}) ++map.Use(key);
    EXPECT_EQ(map.Find("b"), nullptr);
    EXPECT_EQ(map.Use("a"), 2);
    EXPECT_EQ(map.Use("c"), 1);
}

}  // namespace
}  // namespace server
