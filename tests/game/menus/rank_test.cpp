// The leaderboard against the account server that the game talks to, with real accounts: the lists come in
// the server's order, the player's own row follows, and every failure ends in its toast with the panel
// still usable.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/text/markup.h"
#include "game/data/data_manager.h"
#include "game/menus/rank_manager.h"
#include "game/menus/toasts.h"
#include "game/shell/scene_names.h"
#include "game/shell/text_manager.h"
#include "playtest/player.h"
#include "support/online_game.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Row = std::vector<std::string>;

// One account with its four balances. The order score, gold, diamond, trophy is also the order of
// the header arrays, of the indices that Store sends and of the last four cells in a row, so a
// change to one has to be made in all of them.
struct Rival {
    const char* name;
    const char* email;
    int score, gold, diamond, trophy;
};

// Names that look like markup must reach the screen as the players wrote them.
constexpr Rival kRivals[]{
    {"<color=red>apex</color>", "apex@example.com", 9000, 100, 5, 12},
    {"<sprite=1>drifter", "drifter@example.com", 1000, 2500, 60, 3},
    {"slow_but_steady", "steady@example.com", 3000, 50, 90, 20},
};
// The email is the one that OnlineGame signs in with, so storing these balances changes the
// signed-in account. The name here is not sent anywhere by the fixture; the rows show the name
// that the account already has.
constexpr Rival kPlayer{"night_runner", test::OnlineGame::kEmail, 5000, 800, 30, 7};
constexpr const char* kRivalPassword = "drift kings never brake";

// The position in this array is the index of the ranking: 0 score, 1 gold, 2 diamond, 3 trophy.
// Marked returns its flags in the same order.
constexpr const char* kHeaders[]{"rank_header_score_button", "rank_header_gold_button",
                                 "rank_header_diamond_button", "rank_header_trophy_button"};
constexpr const char* kTitles[]{"rank_header_score_title", "rank_header_gold_title",
                                "rank_header_diamond_title", "rank_header_trophy_title"};

// Only the end of the address is compared, so it does not matter where the server runs.
bool IsRankRequest(const platform::HttpRequest& request) {
    return request.url.ends_with("get_rank_data.php");
}
// The list and the player's own row come from the same address, and only the form field tells them
// apart. The form is dereferenced, so this may be asked only of requests that carry one.
bool IsOwnRow(const platform::HttpRequest& request) {
    return std::ranges::count(*request.form, std::pair<std::string, std::string>("mydata", "1")) == 1;
}

class Leaderboard : public testing::Test {
protected:
    // Signing in has to come before the first Store, which updates the signed-in account. The
    // rivals are registered before their balances are stored, and closing the tutorial comes last,
    // so each test starts on the plain hub with four accounts to rank.
    Leaderboard() {
        game.RunToScene(kMainMenuScene);
        online.SignIn();
        Store(kPlayer.email, test::OnlineGame::kPassword, kPlayer);
        for (const Rival& rival : kRivals) {
            Ask(Helper::URL_REGISTER,
                {{"username", rival.name}, {"password", kRivalPassword}, {"email", rival.email}});
            Store(rival.email, kRivalPassword, rival);
        }
        // A rank request is counted before it is decided who answers it, so the count includes
        // those answered by reply. Everything else goes on to the server, even while reply is set.
        online.intercept = [this](const platform::HttpRequest& request, const auto& send) {
            if (IsRankRequest(request)) ++rankRequests;
            return reply && IsRankRequest(request) ? reply(request) : send();
        };
        player.Tap("tutorial_start_close_button");
    }

    // Sends through the game's own HTTP client and waits for the answer. A failed request becomes
    // a text that can never equal "0", so Store treats it like a refusal.
    std::string Ask(Helper::Endpoint endpoint, platform::Form form) {
        auto& http = game.App().Service<platform::HttpClient>();
        return http.Send({endpoint.Url(), std::move(form)}).get().value_or("(no reply)");
    }
    // The server takes one balance per request, chosen by its index, so one account needs four
    // requests. For kPlayer, index 1 carries the gold, 800.
    void Store(const char* email, const char* password, const Rival& values) {
        const int balances[]{values.score, values.gold, values.diamond, values.trophy};
        for (int index = 0; index < 4; ++index) {
            const std::string answer =
                Ask(Helper::URL_UPDATE_USER_DATA, {{"email", email},
                                                   {"value", std::to_string(balances[index])},
                                                   {"index", std::to_string(index)},
                                                   {"password", password}});
            // An exception out of the fixture's constructor fails the test before its body runs. A
            // fatal assertion here would only leave this function and let the setup go on.
            if (answer != "0") throw std::runtime_error(fmt::format("{} was not stored", email));
        }
    }

    /// Taps, and lets the list and the own row arrive.
    void Press(std::string_view button) {
        player.Tap(button);
        Settle();
    }
    // Gives the requests a limited time to finish. The assertion only leaves this function, so
    // after a timeout the test is marked as failed but the caller still carries on.
    void Settle() {
        ASSERT_TRUE(game.RunUntil([] { return !RankManager::Instance()->InProgress(); }, 5));
        game.Step();
    }

    // Reads the cells in child order: rank, name, score, gold, diamond, trophy. The plain text
    // leaves out the icon markup, so an amount stored as "<sprite=11>100" compares as "100". Every
    // child of a row must have a label.
    static Row Cells(SceneObject& row) {
        Row cells;
        for (SceneObject& cell : row.Children()) cells.push_back(cell.Get<engine::Label>()->PlainText());
        return cells;
    }
    /// The rows on show, each as its six cells.
    std::vector<Row> Shown() {
        // The panel keeps a fixed set of row objects and switches off those it does not need, so
        // inactive ones are skipped.
        std::vector<Row> rows;
        for (SceneObject& row : game.Object("RankPanelContents").Children()) {
            if (row.IsActive()) rows.push_back(Cells(row));
        }
        return rows;
    }
    std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        for (const Row& row : Shown()) names.push_back(row[1]);
        return names;
    }
    // The cells can be read even while the panel is hidden, which lets a test compare the row
    // before and after a failure.
    Row OwnRow() { return Cells(game.Object("MyRankPanel")); }
    /// Which header is marked, by its indicator and its title.
    std::vector<bool> Marked() {
        // Each header shows its state twice, and every call also checks that both signs agree.
        // With the score ranking open the result is true, false, false, false.
        std::vector<bool> marked;
        for (int i = 0; i < 4; ++i) {
            const bool lit = game.Object(fmt::format("{}/Image/Indicator", kHeaders[i])).IsActive();
            const bool yellow = game.Get<engine::Label>(kTitles[i]).text.starts_with("<color=yellow>");
            EXPECT_EQ(lit, yellow) << kHeaders[i];
            marked.push_back(lit);
        }
        return marked;
    }
    std::vector<std::string> Toasts() { return test::ShownToasts(game); }

    // Members are built in the order they are declared: game refers into online, and player needs
    // game, so these three must stay in this order.
    test::OnlineGame online;
    test::TestGame& game = online.game;
    playtest::Player player{game.App()};
    /// Answers the rank requests in the server's place while set.
    std::function<platform::HttpReply(const platform::HttpRequest&)> reply;
    // A press that is accepted adds two, one for the list and one for the own row.
    int rankRequests = 0;
};

TEST_F(Leaderboard, AllFourRankingsComeInTheServersOrderWithTheOwnRow) {
    player.Tap("menu_ranking_button");
    Settle();
    EXPECT_TRUE(game.Object("RankPanel").IsActive());
    EXPECT_FALSE(game.Object("MainMenuPanel").IsActive());
    // The panel opens on the score ranking: 9000, 5000, 3000, 1000.
    EXPECT_THAT(Shown(), ElementsAre(Row{"1", "<color=red>apex</color>", "9000", "100", "5", "12"},
                                     Row{"2", "night_runner", "5000", "800", "30", "7"},
                                     Row{"3", "slow_but_steady", "3000", "50", "90", "20"},
                                     Row{"4", "<sprite=1>drifter", "1000", "2500", "60", "3"}));
    EXPECT_THAT(Marked(), ElementsAre(true, false, false, false));
    EXPECT_THAT(OwnRow(), ElementsAre("2", "night_runner", "5000", "800", "30", "7"));
    EXPECT_TRUE(game.Object("MyRankPanel").IsActive());
    // The amounts carry their icons; the server's text inside them is not read as markup either.
    SceneObject& first = *game.Object("RankPanelContents").Children().begin();
    EXPECT_THAT(first.Search([](const SceneObject& o) { return o.Name() == "rank_row_gold_value"; })
                    ->Get<engine::Label>()
                    ->text,
                testing::StartsWith("<sprite=11>"));
    // This title is the marked one at this point, so its text carries the colour tag, yet the
    // player must read only the words.
    EXPECT_EQ(player.Read("rank_header_score_title"), engine::StripMarkup(Text("rank_header_score_title")));

    struct Ranking {
        const char* header;
        std::vector<std::string> names;
        const char* ownRank;
    };
    // The expected orders follow from the balances above. By gold they are 2500, 800, 100, 50,
    // which puts the player second; by diamonds 90, 60, 30, 5 and by trophies 20, 12, 7, 3, which
    // puts the player third both times.
    const Ranking rankings[]{
        {kHeaders[1],
         {"<sprite=1>drifter", "night_runner", "<color=red>apex</color>", "slow_but_steady"},
         "2"},
        {kHeaders[2],
         {"slow_but_steady", "<sprite=1>drifter", "night_runner", "<color=red>apex</color>"},
         "3"},
        {kHeaders[3],
         {"slow_but_steady", "<color=red>apex</color>", "night_runner", "<sprite=1>drifter"},
         "3"},
    };
    for (int i = 0; const Ranking& ranking : rankings) {
        Press(ranking.header);
        EXPECT_THAT(ShownNames(), ElementsAreArray(ranking.names)) << ranking.header;
        std::vector<bool> expected(4, false);
        // The rankings start at the second header, so the index is raised before use: the first
        // round expects mark 1, the gold header.
        expected[++i] = true;
        EXPECT_EQ(Marked(), expected) << ranking.header;
        EXPECT_EQ(OwnRow().front(), ranking.ownRank) << ranking.header;
    }
    // Opening the panel and three header presses make four loads of two requests each.
    EXPECT_EQ(rankRequests, 8);
    EXPECT_THAT(Toasts(), ElementsAre());

    player.Tap("RankPanel/back_garage_button");
    EXPECT_FALSE(game.Object("RankPanel").IsActive());
    EXPECT_TRUE(game.Object("MainMenuPanel").IsActive());
}

TEST_F(Leaderboard, APressWhileARequestRunsIsIgnored) {
    player.Tap("menu_ranking_button");
    ASSERT_TRUE(RankManager::Instance()->InProgress());
    // The click comes without a step or a wait after the tap, while the first load is still
    // running. It must send nothing, so the count stays at two and the score ranking stays marked.
    game.Get<engine::Button>(kHeaders[1]).Click();
    Settle();
    EXPECT_EQ(rankRequests, 2);
    EXPECT_THAT(Marked(), ElementsAre(true, false, false, false));
    EXPECT_EQ(ShownNames().front(), "<color=red>apex</color>");

    Press(kHeaders[1]);
    // The same header works once the load is over, which shows that the early press was dropped
    // and did not block later ones.
    EXPECT_EQ(rankRequests, 4);
    EXPECT_THAT(Marked(), ElementsAre(false, true, false, false));
    EXPECT_EQ(ShownNames().front(), "<sprite=1>drifter");
}

TEST_F(Leaderboard, EachFailureEmptiesTheListWithItsToastAndTheNextPressTriesAgain) {
    // A good load comes first, so that the first fault has a filled list to empty and an own row
    // to leave alone.
    Press("menu_ranking_button");

    // One way for a load to go wrong: start brings the fault about, end takes it away again, and
    // name only labels the messages.
    struct Fault {
        const char* name;
        const char* toast;
        std::function<void()> start, end;
    };
    // Gives back a function that installs the reply when it is called, not now. The body is
    // captured by copy at both levels, as the installed reply outlives the call that made it.
    const auto answer = [this](std::string body) {
        return [this, body] { reply = [body](const platform::HttpRequest&) { return body; }; };
    };
    const auto heal = [this] { reply = nullptr; };
    // A good answer is "0", a tab and a JSON array, and each canned body breaks one part of that.
    // The one that goes on after "[]" would be valid as a value pasted into an object, but it is
    // not an array by itself, so it has to be refused too.
    const Fault faults[]{
        {"server stopped", "message_error_get_data", [this] { online.StopServer(); },
         [this] { online.StartServer(); }},
        {"refused", "message_error_get_data", answer("1"), heal},
        {"not JSON", "message_error_get_data", answer("0\t<html>busy</html>"), heal},
        {"not an array", "message_error_get_data", answer("0\t{\"rank\": \"1\"}"), heal},
        {"no array once wrapped", "message_error_get_data", answer("0\t[], \"more\": 1"), heal},
        {"rows of numbers", "message_error_get_data", answer("0\t[1, 2]"), heal},
        {"no field", "message_error_get_data", answer("0"), heal},
        {"no network", "message_connection_failed", [this] { online.isReachable = false; },
         [this] { online.isReachable = true; }},
    };
    for (int i = 0; const Fault& fault : faults) {
        // Eight faults go round four headers, so each header meets two of them; the score header
        // gets the first and the fifth.
        const char* header = kHeaders[i++ % 4];
        // Read anew in each round, because the good load at the end of the round before may have
        // changed the rank in it.
        const Row ownRow = OwnRow();
        fault.start();
        Press(header);
        EXPECT_THAT(Toasts(), ElementsAre(Text(fault.toast))) << fault.name;
        EXPECT_THAT(Shown(), ElementsAre()) << fault.name;
        // A failure empties the list but leaves the own row with the values of the last good load.
        EXPECT_EQ(OwnRow(), ownRow) << fault.name;
        // Gives the toast time to go, or it would still be there when the healed press is checked
        // for having none.
        game.Run(2.5f);

        fault.end();
        Press(header);
        // The three rivals and the player.
        EXPECT_EQ(Shown().size(), 4u) << fault.name;
        EXPECT_THAT(Toasts(), ElementsAre()) << fault.name;
    }

    // A failure that arrives once the panel has closed is not shown over the hub.
    answer("1")();
    // The load is started directly and the panel closed at once, before the game runs on, so the
    // refusal arrives when the panel is no longer open.
    RankManager::Instance()->SortRankClick(1, 0);
    RankManager::Instance()->ShowHideRankPanel(false);
    game.Run(1);
    EXPECT_THAT(Toasts(), ElementsAre());
}

TEST_F(Leaderboard, SignedOutAsksToSignIn) {
    // The fixture has signed in, so the state is switched on the client alone.
    DataManager::Instance()->SetConnectionState(ConnectionState::OFFLINE);
    Press("menu_ranking_button");
    EXPECT_THAT(Toasts(), ElementsAre(Text("message_login_first")));
    EXPECT_THAT(Shown(), ElementsAre());
    EXPECT_FALSE(game.Object("MyRankPanel").IsActive());
    // Nothing was sent, so the sign-in check comes before the requests.
    EXPECT_EQ(rankRequests, 0);
}

TEST_F(Leaderboard, ALongListShowsAsManyRowsAsThePanelHoldsAndAnEmptyOwnRowChangesNothing) {
    // The doubled braces are literal ones in the format string. The score falls as the rank rises,
    // 99999 for rank 1 and 99940 for rank 60, so the list is in a believable order.
    const auto rowJson = [](int rank) {
        return fmt::format(
            R"({{"rank":"{0}","username":"driver_{0}","score":"{1}","gold":"0","diamond":"0","trophy":"0"}})",
            rank, 100000 - rank);
    };
    // Sixty has to stay above the number of row objects in the panel, or some would remain
    // switched off and the size check below would fail.
    std::string rows = "[";
    for (int rank = 1; rank <= 60; ++rank) rows += (rank > 1 ? "," : "") + rowJson(rank);
    rows += "]";
    // The list is captured by reference, so it must live until the requests are done; Press waits
    // for them. The own row gets an empty array, which is a success without a row and not a
    // failure.
    reply = [&](const platform::HttpRequest& request) -> platform::HttpReply {
        return IsOwnRow(request) ? "0\t[]" : "0\t" + rows;
    };
    Press("menu_ranking_button");

    // Counts the active and the inactive rows together, so the panel's capacity is taken from the
    // scene and not written down here.
    const int rowObjects = int(std::ranges::distance(game.Object("RankPanelContents").Children()));
    const std::vector<Row> shown = Shown();
    ASSERT_EQ(int(shown.size()), rowObjects);
    // The ranks start at 1, so the last row on show has the capacity as its rank: the list is cut
    // at its end, not at its beginning.
    EXPECT_EQ(shown.back()[0], std::to_string(rowObjects));
    EXPECT_EQ(shown.back()[1], fmt::format("driver_{}", rowObjects));
    EXPECT_FALSE(game.Object("MyRankPanel").IsActive());
    EXPECT_THAT(Toasts(), ElementsAre());
}

}  // namespace
}  // namespace game
