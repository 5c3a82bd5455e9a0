/*
 * Tests the whole server from outside: accounts, balances, rankings, password resets, mail,
 * shutdown and start-up errors. Most tests post forms through Served and compare the exact reply,
 * whose leading number has a meaning of its own for each endpoint. Some also open the account
 * store or the files in the data directory, to set up many accounts or to see what was really
 * written. The last test runs the server as a separate program.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>

#include "server/accounts/account_store.h"
#include "server/files.h"
#include "server/http/listener.h"
#include "server/served.h"
#include "support/program.h"

namespace server {
namespace {

using platform::Form;
using test::Served;
using testing::HasSubstr;
using testing::ThrowsMessage;

// These values hold characters that mean something in forms, JSON, paths or queries. If the
// password were decoded twice, for instance, its %41 would turn into A and the login would fail.
constexpr const char* kName = "Zoë \"O'Neil\" & co";
constexpr const char* kEmail = "../zoe+drift@example.org";
constexpr const char* kPassword = "p&ss=w%41rd + é ";

std::string Register(Served& served) {
    return served.Post("register", {{"username", kName}, {"password", kPassword}, {"email", kEmail}});
}

// Adds the account's address and a password to the fields given. Tests pass another password to be
// refused, or to set a new one.
Form Signed(Form form = {}, const std::string& password = kPassword) {
    form.insert(form.end(), {{"email", kEmail}, {"password", password}});
    return form;
}

std::string Profile(std::string_view balances) { return fmt::format("0\t{}\t{}", kName, balances); }

std::string TokenIn(const std::string& mail) {
    // The size of "Token:" as an array is 7, because it counts the closing zero, and that equals
    // the length of "Token: " with its space. In "Token: abc\r\n" the token starts at 7, the line
    // ends at 10, and the result is "abc".
    const std::size_t start = mail.find("Token: ") + std::size("Token:");
    return mail.substr(start, mail.find('\r', start) - start);
}

TEST(Server, KeepsBalancesOverARestartOnTheSamePort) {
    Served served;
    EXPECT_EQ(served.Get("server_time"), "0\t2031-03-09T00:00:00Z");
    ASSERT_EQ(Register(served), "2");
    EXPECT_EQ(served.Post("login", Signed()), Profile("0\t0\t0\t0"));
    // 999999999 is the largest balance the server takes; the next test shows that one more is
    // refused.
    for (const auto& [index, value] : Form{{"0", "999999999"}, {"1", "5000"}, {"2", "12"}, {"3", "3"}}) {
        EXPECT_EQ(served.Post("update_user_data", Signed({{"value", value}, {"index", index}})), "0");
        EXPECT_EQ(served.Post("get_user_data", Signed({{"index", index}})), "0\t" + value);
    }
    served.Restart();
    EXPECT_EQ(served.Post("login", Signed()), Profile("999999999\t5000\t12\t3"));
}

TEST(Server, RefusesBadRequestsAndChangesNothing) {
    Served served;
    ASSERT_EQ(Register(served), "2");
    const auto update = [](const char* index, const char* value) {
        return Signed({{"index", index}, {"value", value}});
    };
    const auto newcomer = [](const char* name, const char* email) {
        return Form{{"username", name}, {"password", kPassword}, {"email", email}};
    };
    // Some cases look almost right. 4294967303 is 2 to the 32nd plus 7, which would become 7 in 32
    // bits, and the password with a zero byte added would match if it were compared as a C string.
    // For register, "0" means that the name is taken, "1" the address, and "3" that a field is
    // missing or malformed; names and addresses count as taken in another case too. server_time is
    // refused here because it is posted.
    const std::vector<std::tuple<const char*, Form, const char*>> cases{
        {"login", {}, "1"},
        {"login", {{"email", "nobody@example.org"}, {"password", kPassword}}, "1"},
        {"get_user_data", Signed(), "1"},
        {"get_user_data", Signed({{"index", "4"}}), "1"},
        {"get_user_data", Signed({{"index", "1"}}, "wrong password"), "1"},
        {"get_rank_data", Signed({{"index", "1"}, {"mydata", "2"}}), "1"},
        {"get_rank_data", Signed({{"index", "1"}, {"mydata", "0"}}, "wrong password"), "1"},
        {"update_user_data", Signed({{"index", "1"}, {"value", "7"}}, kPassword + std::string(1, '\0')), "1"},
        {"update_user_data", Signed({{"index", "1"}}), "1"},
        {"update_user_data", update("-1", "7"), "1"},
        {"update_user_data", update("1", "-7"), "1"},
        {"update_user_data", update("1", "7x"), "1"},
        {"update_user_data", update("1", "1000000000"), "1"},
        {"update_user_data", update("1", "4294967303"), "1"},
        {"update_user_data", Signed({{"index", "1"}, {"value", "7"}, {"more", std::string(100'000, 'x')}}),
         Served::kNoReply},
        {"register", newcomer("zOë \"o'neil\" & CO", "new@example.org"), "0"},
        {"register", newcomer("Newcomer", "../ZOE+drift@example.org"), "1"},
        {"register", newcomer("New\tcomer", "new@example.org"), "3"},
        {"register", newcomer("Newcomer", "new@example.org\r\nBcc: all"), "3"},
        {"register", {{"username", "Newcomer"}, {"email", "new@example.org"}}, "3"},
        {"forget_password", {{"email", "nobody@example.org"}}, "1"},
        {"reset_password", Signed(), "0"},
        {"reset_password", Signed({{"token", "x"}}, "short"), "2"},
        {"server_time", {}, Served::kNoReply},
        {"unknown", {}, Served::kNoReply},
    };
    for (const auto& [endpoint, form, reply] : cases) {
        // The form is cut to 200 characters in the message because one case carries 100,000.
        EXPECT_EQ(served.Post(endpoint, form), reply)
            << endpoint << testing::PrintToString(form).substr(0, 200);
    }
    // Several of the refused updates carried a 7, so four zeros show that none of them was stored.
    EXPECT_EQ(served.Post("login", Signed()), Profile("0\t0\t0\t0"));
}

TEST(Server, RanksTheTopFiftyAndThePlayerWithTiesToTheOlderAccount) {
    Served served;
    // Opens the server's own database beside it, which is quicker than 52 registrations over
    // HTTPS.
    AccountStore store(served.data / "accounts.db");
    for (int id = 1; id <= 52; ++id) {
        store.Create(fmt::format("rival {}", id), fmt::format("{}@example.org", id), "");
    }
    store.SetBalance(7, Balance::Gold, 900);
    // Registered after the 52 rivals, so this account is the newest and loses each tie.
    ASSERT_EQ(Register(served), "2");
    ASSERT_EQ(served.Post("update_user_data", Signed({{"index", "1"}, {"value", "900"}})), "0");
    const auto rows = [&](const char* index, const char* own) {
        const std::string reply = served.Post("get_rank_data", Signed({{"index", index}, {"mydata", own}}));
        // The only tab is the one after the status, so the rest of the reply from position 2 is
        // JSON.
        EXPECT_EQ(reply.rfind('\t'), 1U);
        return nlohmann::json::parse(reply.substr(2));
    };

    const nlohmann::json own{{"rank", "2"},   {"username", kName}, {"score", "0"},
                             {"gold", "900"}, {"diamond", "0"},    {"trophy", "0"}};
    // Rival 7 and the player both have 900, and the older account comes first. Behind them the
    // others tie at 0, led by rival 1.
    const nlohmann::json byGold = rows("1", "0");
    ASSERT_EQ(byGold.size(), 50U);
    EXPECT_EQ(byGold[0]["username"], "rival 7");
    EXPECT_EQ(byGold[1], own);
    EXPECT_EQ(byGold[2]["username"], "rival 1");
    EXPECT_EQ(rows("1", "1"), nlohmann::json::array({own}));
    // With no points anywhere the newest of 53 accounts is last, and its own row is given although
    // the list ends at 50.
    EXPECT_EQ(rows("0", "1")[0]["rank"], "53");
}

TEST(Server, ResetsAPasswordThroughTheOutboxAndKeepsNoSecretInTheClear) {
    Served served;
    ASSERT_EQ(Register(served), "2");
    ASSERT_NE(served.Post("login", Signed()), "1");
    // Captured from here on, so that the log can be searched for secrets along with the files.
    testing::internal::CaptureStderr();
    EXPECT_EQ(served.Post("forget_password", {{"email", kEmail}}), "0");
    // Without an SMTP address the mail is written to the outbox, and this is the only one there.
    const std::string mail = ReadFile(*std::filesystem::directory_iterator(served.data / "outbox")).value();
    const std::string token = TokenIn(mail);
    // For this endpoint "1" means that the password was changed; the refusals are "0" and "2".
    EXPECT_EQ(served.Post("reset_password", Signed({{"token", token}}, "new password")), "1");
    EXPECT_EQ(served.Post("login", Signed()), "1");
    EXPECT_EQ(served.Post("login", Signed({}, "new password")), Profile("0\t0\t0\t0"));

    std::string written = testing::internal::GetCapturedStderr();
    // The server is still running, so SQLite's write-ahead file exists and may hold the newest
    // rows. It is searched as well.
    for (const char* name : {"accounts.db", "accounts.db-wal", "key.pem"}) {
        EXPECT_EQ(std::filesystem::status(served.data / name).permissions(), kOwnerOnly) << name;
        written += ReadFile(served.data / name).value();
    }
    // Finding the start of a password hash shows that the search below looks through the place
    // where passwords are kept.
    EXPECT_NE(written.find("$argon2id$v=19$m=19456,t=2,"), std::string::npos);
    for (const char* secret : {kPassword, "new password", token.c_str()}) {
        EXPECT_EQ(written.find(secret), std::string::npos) << secret;
    }
}

TEST(Server, AnswersBeforeItMailsBySmtp) {
    const Listener relay = Listen("127.0.0.1", 0);
    Served served({.smtp = {.url = fmt::format("smtp://127.0.0.1:{}", relay.port)}});
    ASSERT_EQ(Register(served), "2");
    // An SMTP client waits for the server's greeting, and nothing has accepted the connection yet.
    // A reply at this point cannot have waited for the mail.
    ASSERT_EQ(served.Post("forget_password", {{"email", kEmail}}), "0");

    pollfd knock{relay.socket.Get(), POLLIN};
    ASSERT_EQ(poll(&knock, 1, 10'000), 1);
    const Descriptor peer(accept(relay.socket.Get(), nullptr, nullptr));
    // Sends one line and reads the answer byte by byte, so it takes nothing beyond the ending it
    // waits for. A closed connection ends the loop as well, and MSG_NOSIGNAL keeps a send to one
    // from stopping the program.
    const auto say = [&](std::string_view line, std::string_view answerEnd = "\r\n") {
        send(peer.Get(), line.data(), line.size(), MSG_NOSIGNAL);
        std::string answer;
        for (char byte = 0; !answer.ends_with(answerEnd) && recv(peer.Get(), &byte, 1, 0) == 1;)
            answer += byte;
        return answer;
    };
    say("220 ready\r\n");
    EXPECT_EQ(say("250 ok\r\n"), "MAIL FROM:<zentrova@localhost>\r\n");
    EXPECT_EQ(say("250 ok\r\n"), fmt::format("RCPT TO:<{}>\r\n", kEmail));
    say("250 ok\r\n");
    // After 354 the client sends the whole mail, which ends with a line holding a single dot, so
    // this answer needs another ending.
    const std::string mail = say("354 go on\r\n", "\r\n.\r\n");
    say("250 ok\r\n");
    EXPECT_EQ(served.Post("reset_password", Signed({{"token", TokenIn(mail)}})), "1");
    EXPECT_FALSE(std::filesystem::exists(served.data / "outbox"));
}

TEST(Server, StopsWithRequestsUnderWayAndKeepsWhatItConfirmed) {
    Served served;
    const auto form = [](int number) {
        return Form{{"username", fmt::format("player {:03}", number)},
                    {"password", kPassword},
                    {"email", fmt::format("{}@example.org", number)}};
    };
    std::vector<std::shared_future<platform::HttpReply>> replies;
    for (int number = 0; number < 12; ++number) replies.emplace_back(served.Send("register", form(number)));
    // Waits for one reply only, so the other eleven may be at any stage when the server stops.
    replies.front().wait();
    served.running.reset();

    const AccountStore store(served.data / "accounts.db");
    for (int number = 0; number < 12; ++number) {
        // A request cut off by the stop may or may not have been stored, and either is fine. Only
        // a confirmed registration must be found.
        if (replies[number].get() != "2") continue;
        EXPECT_TRUE(store.Find(fmt::format("{}@example.org", number)));
    }
}

TEST(Server, SaysWhyItCannotStart) {
    const test::TempDir home;
    // Held open for the whole test, so that its port stays in use.
    const Listener taken = Listen("127.0.0.1", 0);
    // One file serves several cases: as a path that is no directory, as a damaged database, and as
    // an unusable certificate and key.
    const auto junk = home.Write("damaged/accounts.db", std::string(1000, 'x'));
    const std::vector<std::pair<ServerOptions, const char*>> cases{
        {{.dataDirectory = home.Path(), .port = taken.port}, "already in use"},
        {{.dataDirectory = home.Path(), .port = 70'000}, "no such port"},
        {{.dataDirectory = home.Path(), .listenAddress = "here"}, "not an IP address"},
        {{.dataDirectory = junk}, "cannot make the directory"},
        {{.dataDirectory = junk.parent_path()}, "accounts.db: file is not a database"},
        {{.dataDirectory = home.Path(), .certificateFile = home / "none"}, "cannot read"},
        {{.dataDirectory = home.Path(), .certificateFile = junk, .keyFile = junk}, "cannot use"},
        {{.dataDirectory = home.Path(), .smtp = {.url = "mail.example.org"}}, "smtp://"},
    };
    for (const auto& [options, reason] : cases) {
        EXPECT_THAT([&] { const Server server(options); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
    }
}

TEST(Server, RunsAsAProgramUntilItIsTerminated) {
    const test::TempDir home;
    // The named pipe lets the script wait for the server's first log line, so the signal is not
    // sent before the server is up. wait returns the server's own exit status, which becomes the
    // script's, so the 0 below means that it ended in good order.
    home.Write("run", R"(mkfifo log
        zentrova-server --data-dir state --port 0 2>log &
        exec <log; read -r line; echo "$line"; kill $!; wait $!)");
    const test::ProgramResult result = test::RunProgram(home, "sh run");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("listening on 127.0.0.1 port "));
    EXPECT_TRUE(std::filesystem::exists(home / "state/cert.pem"));
}

}  // namespace
}  // namespace server
