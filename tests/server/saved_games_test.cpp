/*
 * Checks the saved game endpoints over HTTPS against a real server, with two accounts registered
 * anew for each test. Open and Commit build a form, Proof adds the credentials to it, and the
 * tests compare the plain text reply. A reply of "0" means done, with the data after a tab when a
 * game is opened; "1" means refused and "2" too large.
 */
#include "server/saved_games.h"

#include <gmock/gmock.h>

#include "server/served.h"
#include "wire/base64.h"

namespace server {
namespace {

using platform::Form;
using test::Served;

constexpr const char* kGame = "qel_data.sav";

struct Player {
    const char* name;
    const char* email;
    const char* password;
};
constexpr Player kOwner{"the_owner", "Owner.Drifter@example.org", "the owner's own secret"};
constexpr Player kStranger{"a_stranger", "stranger@example.org", "a stranger's secret"};

std::string Base64(std::string_view bytes) { return wire::EncodeBase64(bytes); }

class SavedGames : public testing::Test {
protected:
    // Assertions that return early cannot be used in a constructor, so a failed registration
    // throws, and the test is reported as failed before its body runs.
    SavedGames() {
        for (const Player& player : {kOwner, kStranger}) {
            const Form form{
                {"username", player.name}, {"password", player.password}, {"email", player.email}};
            if (served.Post("register", form) != "2") throw std::runtime_error("no account");
        }
    }

    // Adds the credentials after the caller's fields. The name is not sent, so a Player made only
    // for signing in may leave it empty.
    static Form Proof(const Player& player, Form form = {}) {
        form.insert(form.end(), {{"email", player.email}, {"password", player.password}});
        return form;
    }
    std::string Open(const Player& player, std::string name = kGame) {
        return served.Post("open_saved_game", Proof(player, {{"name", std::move(name)}}));
    }
    std::string Commit(const Player& player, std::string_view bytes, std::string name = kGame) {
        return served.Post("commit_saved_game",
                           Proof(player, {{"name", std::move(name)}, {"data", Base64(bytes)}}));
    }

    Served served;
};

TEST_F(SavedGames, KeepOneCopyPerNameForItsOwnerOnly) {
    EXPECT_EQ(Open(kOwner), "0\t") << "a game never committed opens empty";
    // The length is given because the data starts with a zero byte; without it the string would be
    // empty. It also holds a tab and a line break, which Base64 keeps out of the reply's own
    // tab-separated form.
    const std::string progress("\0\x01\xff saved\tprogress\n", 19);
    ASSERT_EQ(Commit(kOwner, progress), "0");
    EXPECT_EQ(Open(kOwner), "0\t" + Base64(progress));
    EXPECT_EQ(Open(kOwner, "other.sav"), "0\t");

    // The stranger has a game of that name of its own, and cannot reach the owner's with its password.
    EXPECT_EQ(Open(kStranger), "0\t");
    // A valid address and a valid password, but of two different accounts.
    const Player impostor{"", kOwner.email, kStranger.password};
    EXPECT_EQ(Open(impostor), "1");
    EXPECT_EQ(Commit(impostor, "overwritten"), "1");
    ASSERT_EQ(Commit(kStranger, "the stranger's"), "0");

    // Both copies must come back from the data directory, since the server that took them is gone.
    served.Restart();
    EXPECT_EQ(Open(kOwner), "0\t" + Base64(progress));
    EXPECT_EQ(Open(kStranger), "0\t" + Base64("the stranger's"));
}

TEST_F(SavedGames, SignInReportsTheAddressAsRegistered) {
    // The address is matched without regard to case, but the reply gives the spelling used at
    // registration.
    const Player otherCase{"", "owner.drifter@EXAMPLE.org", kOwner.password};
    EXPECT_EQ(served.Post("saved_game_sign_in", Proof(otherCase)), fmt::format("0\t{}", kOwner.email));
    EXPECT_EQ(served.Post("saved_game_sign_in", Proof({"", kOwner.email, "wrong"})), "1");
}

TEST_F(SavedGames, RefuseBadNamesAndDataAndKeepTheLastCopy) {
    ASSERT_EQ(Commit(kOwner, "kept"), "0");
    // The name with a zero byte needs its length of 5; without it the string would end early as
    // plain "qel".
    const std::vector<std::string> names{"",     ".sav",     "../qel_data.sav",        "a/b",
                                         "a\\b", "qel data", std::string("qel\0x", 5), std::string(65, 'q')};
    for (const std::string& name : names) {
        EXPECT_EQ(Open(kOwner, name), "1") << name;
        EXPECT_EQ(Commit(kOwner, "bad", name), "1") << name;
    }
    const Form notBase64 = Proof(kOwner, {{"name", kGame}, {"data", "not base64!"}});
    EXPECT_EQ(served.Post("commit_saved_game", notBase64), "1");

    EXPECT_EQ(Commit(kOwner, std::string(kSavedGameLimit + 1, 'x')), "2");
    // Base64 turns 3 bytes into 4 characters, so this sends four times the limit. Such a request
    // gets no reply at all, not even a "2".
    EXPECT_EQ(Commit(kOwner, std::string(3 * kSavedGameLimit, 'x')), Served::kNoReply);
    EXPECT_EQ(Open(kOwner), "0\t" + Base64("kept"));

    // A few names each, however many an account asks for; a kept name may still be written.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Commit(kOwner, "more", fmt::format("slot_{}", i)), "0") << i;
    EXPECT_EQ(Commit(kOwner, "one too many", "slot_3"), "1");
    EXPECT_EQ(Open(kOwner, "slot_3"), "0\t");
    EXPECT_EQ(Commit(kOwner, "again", "slot_0"), "0");

    const std::string largest(kSavedGameLimit, 'y');
    EXPECT_EQ(Commit(kOwner, largest), "0");
    // Compared as a truth value, so that a failure prints the short message and not two very long
    // strings.
    EXPECT_TRUE(Open(kOwner) == "0\t" + Base64(largest)) << "the largest copy did not come back";
}

}  // namespace
}  // namespace server
