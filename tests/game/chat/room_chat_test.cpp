// The room's chat, on the game's own room service and its window, worked as a player would.
#include "game/chat/room_chat.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/input/input.h"
#include "game/shell/game_config.h"
#include "platform/rooms/room_service.h"
#include "playtest/player.h"
#include "support/room_clients.h"
#include "support/test_game.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ChatLog, PutsTheNewestLineOnTopAndKeepsToItsBounds) {
    ChatLog log;
    log.Add("Nina", "first");
    log.Add("Ray", "second");
    EXPECT_THAT(log.Lines(), ElementsAre("Ray: second", "Nina: first"));

    // One message is one line, whatever it holds.
    log.Add("Ray", "two\nlines\tand a\x1b[2Jcode");
    EXPECT_EQ(log.Lines().front(), "Ray: two lines and a [2Jcode");

    // A long line is cut at a character's edge: "é" takes two bytes, and is never split.
    std::string longLine = "x";
    while (longLine.size() < ChatLog::kLongestLine * 2) longLine += "é";
    const std::string bounded = ChatLog::Bounded(longLine);
    EXPECT_LE(bounded.size(), ChatLog::kLongestLine);
    // One byte for the "x" and two for each accent always add up to an odd size, so an even one
    // would mean half a character.
    EXPECT_EQ(bounded.size() % 2, 1U);  // The "x" and whole accents only.

    // Adds 20 more than the log holds. The last number is the bound plus 19, and it must be on top
    // while the oldest lines have gone.
    for (int i = 0; i < static_cast<int>(ChatLog::kMostLines) + 20; ++i) log.Add("Nina", std::to_string(i));
    EXPECT_EQ(log.Lines().size(), ChatLog::kMostLines);
    EXPECT_EQ(log.Lines().front(), fmt::format("Nina: {}", ChatLog::kMostLines + 19));
}

TEST(ChatLog, NamesASenderByNicknameThenByUserId) {
    const platform::RoomPlayer named{.actorNumber = 2, .nickname = "Nina", .userId = "u-17"};
    const platform::RoomPlayer unnamed{.actorNumber = 3, .userId = "u-18"};
    EXPECT_EQ(ChatLog::SenderName(&named), "Nina");
    EXPECT_EQ(ChatLog::SenderName(&unnamed), "player u-18");
    // No player at all, as opposed to a player without a name.
    EXPECT_EQ(ChatLog::SenderName(nullptr), "anonymous");
}

/// The chat's window at its place in the room, on a 1280 by 720 screen.
class ChatWindow : public testing::Test {
protected:
    // Doubled braces are literal ones to the formatter; the flag is written into the scene as true
    // or false.
    explicit ChatWindow(bool joinTestRoom = false)
        : game(fmt::format("- {{name: Chat, RoomChat: {{GuiRect: [16, 16, 320, 360], joinTestRoom: {}}}}}",
                           joinTestRoom)) {}

    // Offline mode comes first, so the room needs no server. An existing room is kept, so a test
    // may call this again just to change the nickname.
    void EnterRoom(std::string nickname) {
        rooms.SetOfflineMode(true);
        if (!rooms.InRoom()) rooms.CreateRoom("garage night", {});
        rooms.SetNickname(std::move(nickname));
        game.Step(2);
    }
    // Takes points on the 1280 by 720 screen and passes them on as fractions of it. A drag that
    // ends where it began is a tap.
    void Tap(float x, float y) {
        player.Drag({x / 1280, y / 720}, {x / 1280, y / 720});
        game.Step(2);
    }
    // Both taps fall inside the window's rectangle, x from 16 to 336 and y from 16 to 376. Move
    // the window in the scene and these points must move too.
    void TapField() { Tap(80, 340); }
    void TapSend() { Tap(280, 340); }
    void Press(engine::Key key) {
        player.Hold({&key, 1}, 0.05f);
        game.Step(2);
    }
    void Type(std::string_view text) {
        // Each byte becomes an event of its own, so the text must be ASCII: a longer character
        // would arrive in pieces.
        for (const char c : text) input.Post(engine::TextEvent{std::string(1, c)});
        game.Step(static_cast<int>(text.size()) + 2);
    }
    // Returns the log's own list, so each call after a step sees the lines of that moment.
    const std::deque<std::string>& Lines() { return chat.Log().Lines(); }

    // Declared first because the members below are taken from the running game, and members are
    // initialised in this order.
    test::TestGame game;
    playtest::Player player{game.App()};
    engine::Input& input = game.App().Service<engine::Input>();
    platform::RoomService& rooms = game.App().Service<platform::RoomService>();
    RoomChat& chat = game.Get<RoomChat>("Chat");
};

TEST_F(ChatWindow, SendsWhatIsTypedOnReturnAndUnderTheSendersName) {
    EnterRoom("Nina");
    TapField();
    Type("hello");
    EXPECT_EQ(chat.InputLine(), "hello");
    Press(engine::Key::Enter);
    EXPECT_THAT(Lines(), ElementsAre("Nina: hello"));
    EXPECT_THAT(chat.InputLine(), IsEmpty());

    // A player without a nickname goes by the user id.
    rooms.SetNickname("");
    // Sent straight through the chat, without the window. In offline mode the user id is "local",
    // which gives the name in the next line.
    EXPECT_TRUE(chat.Send("anyone?"));
    EXPECT_EQ(Lines().front(), "player local: anyone?");
}

TEST_F(ChatWindow, ReturnOnAnEmptyLineOnlyAsksForTheLineAndSendSendsItAll) {
    EnterRoom("Nina");
    // With nothing typed, Return moves the keys to the field and sends nothing.
    Press(engine::Key::Enter);
    EXPECT_THAT(Lines(), IsEmpty());
    Type("gg");  // The field has the keys without a tap.
    EXPECT_EQ(chat.InputLine(), "gg");
    TapSend();
    EXPECT_THAT(Lines(), ElementsAre("Nina: gg"));

    TapSend();  // Send sends an empty line too.
    EXPECT_THAT(Lines(), ElementsAre("Nina: ", "Nina: gg"));
}

TEST_F(ChatWindow, SendsNothingOutsideARoomAndDropsALineThatIsNoText) {
    EXPECT_FALSE(chat.Send("anyone?"));
    TapSend();
    EXPECT_THAT(Lines(), IsEmpty());

    EnterRoom("Nina");
    // The room takes these calls and returns true; it is the chat that drops them, one for holding
    // a number and one for holding two arguments instead of one.
    EXPECT_TRUE(rooms.Call(2, "Chat", platform::CallTarget::All, {42}));
    EXPECT_TRUE(rooms.Call(2, "Chat", platform::CallTarget::All, {std::string("a"), std::string("b")}));
    EXPECT_THAT(Lines(), IsEmpty());
    // A line longer than the bound arrives cut to it.
    EXPECT_TRUE(rooms.Call(2, "Chat", platform::CallTarget::All, {std::string(500, 'z')}));
    // The bound applies to the message alone; the sender's name and the colon come on top of it.
    EXPECT_EQ(Lines().front().size(), std::string("Nina: ").size() + ChatLog::kLongestLine);
}

// The same window with `joinTestRoom` set, as a fixture of its own because the scene is fixed when
// the fixture is constructed.
class TestRoomHook : public ChatWindow {
protected:
    TestRoomHook() : ChatWindow(true) {}
};

TEST_F(TestRoomHook, JoinsItsRoomOnConnectingOnlyWhenAskedTo) {
    rooms.SetOfflineMode(true);
    // The window joins in a frame after the connection appears, so one step has to pass before the
    // check.
    game.Step();
    EXPECT_TRUE(rooms.InRoom());
    EXPECT_EQ(rooms.CurrentRoom().name, "tes");
}

TEST_F(ChatWindow, LeavesTheConnectionAloneWithoutTheHook) {
    rooms.SetOfflineMode(true);
    game.Step();
    EXPECT_FALSE(rooms.InRoom());
}

TEST_F(ChatWindow, ReachesEveryClientOfTheRoomUnderEachSendersName) {
    const std::string& address = game.App().Service<GameConfig>().serverAddress;
    // The port is whatever follows the last colon of the address the game was set up with, so all
    // clients meet on one server.
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    test::RoomClient ray(port, "Ray");
    test::RoomClient nameless(port, "");
    std::vector<test::RoomClient*> peers{&ray, &nameless};
    // Waits for a condition by running the game and the other clients in turn, since nobody gets
    // messages without being stepped or polled. It gives up after ten seconds and then asks once
    // more, so a timeout comes back as false and fails the assertion around it.
    const auto until = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            game.Step();
            for (test::RoomClient* peer : peers) peer->room.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    rooms.SetNickname("Nina");
    ASSERT_TRUE(rooms.Connect());
    for (test::RoomClient* peer : peers) ASSERT_TRUE(peer->room.Connect());
    ASSERT_TRUE(until([&] {
        return rooms.State() == platform::ClientState::ConnectedToMaster &&
               std::ranges::all_of(peers, [](test::RoomClient* peer) {
                   return peer->room.State() == platform::ClientState::ConnectedToMaster;
               });
    }));
    // The order matters: everyone is connected before the room is made, the room exists before the
    // others join it, and all three are in before anyone speaks, or a line could miss a client.
    ASSERT_TRUE(rooms.CreateRoom("chat", {.maxPlayers = 4}));
    ASSERT_TRUE(until([&] { return rooms.InRoom(); }));
    for (test::RoomClient* peer : peers) ASSERT_TRUE(peer->room.JoinRoom("chat"));
    ASSERT_TRUE(until([&] { return rooms.Players().size() == 3; }));

    std::vector<std::string> heardByRay;
    // Ray's client has no chat window, so it listens on view 2, the chat's, and notes the text of
    // each "Chat" call.
    ray.room.AttachView(2, {.onCall = [&](const std::string& method, const platform::RoomArguments& arguments,
                                          const platform::CallInfo&) {
                            if (method == "Chat")
                                heardByRay.push_back(std::get<std::string>(arguments.at(0)));
                        }});
    ray.room.Call(2, "Chat", platform::CallTarget::All, {std::string("hi all")});
    nameless.room.Call(2, "Chat", platform::CallTarget::All, {std::string("who am I")});
    ASSERT_TRUE(until([&] { return Lines().size() == 2; }));
    // Takes the nameless client to be the last in its list of players, as it joined last. A new
    // client joining after it would break this.
    const std::string nameOfNameless = "player " + nameless.room.Players().back().userId;
    // Two clients sent these lines independently, so either may arrive first.
    EXPECT_THAT(Lines(), testing::UnorderedElementsAre("Ray: hi all", nameOfNameless + ": who am I"));

    EXPECT_TRUE(chat.Send("gg"));
    EXPECT_EQ(Lines().front(), "Nina: gg");  // The sender's own line comes at once.
    // To Ray the line goes through the server, so it has to be waited for.
    ASSERT_TRUE(until([&] { return std::ranges::find(heardByRay, "gg") != heardByRay.end(); }));
}

}  // namespace
}  // namespace game
