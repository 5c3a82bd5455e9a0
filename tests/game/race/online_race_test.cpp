// The online race between this game and other drivers, who are plain clients of the game's own room server on
// loopback: the lobby's start, the start slots, the copies of each other's cars, whose calls count, the
// finish and the way out.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/physics/rigid_body.h"
#include "game/data/data_manager.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"
#include "game/race/race_room.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/race/vehicle/vehicle_network.h"
#include "game/shell/game_config.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"
#include "support/online_game.h"
#include "support/room_clients.h"

namespace game {
namespace {

using platform::CallTarget;
using test::RoomClient;
using testing::HasSubstr;

constexpr int kLaps = 3;

class OnlineRace : public testing::Test {
protected:
    OnlineRace() {
        online.SignIn();
        online.OpenLobby();
    }

    platform::RoomService& Rooms() { return game.App().Service<platform::RoomService>(); }
    int Port() {
        const std::string& address = game.App().Service<GameConfig>().serverAddress;
        return std::stoi(address.substr(address.rfind(':') + 1));
    }
    /// The game's frames and every other driver's client, until `done` holds or 10 real seconds pass.
    [[nodiscard]] bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            game.Step();
            for (RoomClient* peer : {&ray, &kai}) peer->room.Poll();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Connect(RoomClient& peer) {
        ASSERT_TRUE(peer.room.Connect());
        ASSERT_TRUE(Until([&] { return peer.room.State() == platform::ClientState::ConnectedToMaster; }));
    }

    /// Ray hosts a race of three laps; the game joins it as Nina, and Kai after her; Ray starts.
    void EnterTheRace() {
        Connect(ray);
        ASSERT_TRUE(ray.room.CreateRoom(
            "night", {.maxPlayers = 4, .customProperties = {{"GAMEMODE", 0}, {"GAMEINFO", kLaps}}}));
        ASSERT_TRUE(Until([&] { return ray.room.InRoom(); }));
        Rooms().SetNickname("Nina");
        ASSERT_TRUE(Rooms().Connect());
        ASSERT_TRUE(Until([&] { return Rooms().State() == platform::ClientState::ConnectedToMaster; }));
        ASSERT_TRUE(Rooms().JoinRoom("night"));
        ASSERT_TRUE(Until([&] { return Rooms().InRoom(); }));
        Connect(kai);
        ASSERT_TRUE(kai.room.JoinRoom("night"));
        ASSERT_TRUE(Until([&] { return kai.room.InRoom() && Rooms().Players().size() == 3; }));

        ASSERT_TRUE(ray.room.LoadLevel("Track01"));
        ASSERT_TRUE(Until([&] {
            return Helper::IsSceneEqualTo("Track01") && GameManager::Instance() && Manager().LocalCar();
        }));
        // Ray's car comes over the room, onto the first slot.
        const SceneObject& slot = game.Object("StartSlots/slot_0");
        rayCar = ray.room.Instantiate("Car/nissan_silvia_s13", slot.Position(), slot.Rotation(), 0);
        ASSERT_TRUE(Until([&] { return Copy() != nullptr; }));
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    CarController& Car() { return *Manager().LocalCar(); }
    /// This game's copy of Ray's car.
    CarController* Copy() {
        for (SceneObject* car : Helper::FindAllObjectByTag("Player")) {
            auto* controller = car->Get<CarController>();
            if (controller && controller->ViewId() == rayCar.viewId) return controller;
        }
        return nullptr;
    }
    void Start(RoomClient& from) {
        from.room.Call(RaceRoom::kRaceManagerView, "StartCountdown", CallTarget::All,
                       {from.room.ServerTime() + 5});
    }
    void Correct(RoomClient& from, int view, float time, int position, float score) {
        from.room.Call(view, "CorrectedTimeAndPosition", CallTarget::Others, {time, position, score});
    }
    /// A few round trips, for what should not happen.
    void Settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        (void)Until([&] { return std::chrono::steady_clock::now() > end; });
    }

    test::OnlineGame online;
    test::TestGame& game = online.game;
    RoomClient ray{Port(), "Ray"};
    RoomClient kai{Port(), "Kai"};
    platform::NetworkObject rayCar;
};

TEST_F(OnlineRace, PutsEachPlayerOnTheSlotOfTheirPlaceAndEachCopyFollowsItsOwner) {
    EnterTheRace();
    // Nina is second in the room's list: the second slot, two metres behind it, and the second rank row.
    const SceneObject& slot = game.Object("StartSlots/slot_1");
    EXPECT_LT(glm::distance(Car().Object().Position(), slot.Position()), 3);
    EXPECT_THAT(game.Get<engine::Label>("player_rank_1_value").PlainText(), HasSubstr("2. Nina"));
    EXPECT_THAT(game.Get<engine::Label>("player_rank_0_value").PlainText(), HasSubstr("1. Ray"));

    // Each sees through the camera of their own car only.
    CarController& copy = *Copy();
    const auto* network = copy.Object().Get<VehicleNetwork>();
    EXPECT_TRUE(network->IsBound() && !network->IsMine());
    EXPECT_FALSE(Helper::FindChildByName(copy.Object(), "CameraController")->IsActive());
    EXPECT_TRUE(Helper::FindChildByName(Car().Object(), "CameraController")->IsActive());

    // Until Ray's first message the copy stands where it was made, not at the world's origin.
    const Vec3 made = copy.Object().Position();
    Settle();
    EXPECT_LT(
        glm::distance(Vec2(copy.Object().Position().x, copy.Object().Position().z), Vec2(made.x, made.z)),
        0.5f);

    // Ray streams a car that rolls on at 8 m/s: the copy goes with it, and drives with Ray's input.
    // By the game's own clock, which the copy's extrapolation follows too, so that a busy machine that steps
    // the game more slowly than the wall clock moves both alike.
    const auto startedAt = game.World().Time().now;
    ray.room.AttachView(rayCar.viewId, {.writeStream = [&](platform::RoomArguments& written) {
                            const float t = static_cast<float>(game.World().Time().now - startedAt);
                            CarStreamMessage message{.throttle = 0.6f,
                                                     .position = made + rayCar.rotation * Vec3(0, 0, 8 * t),
                                                     .rotation = rayCar.rotation,
                                                     .velocity = rayCar.rotation * Vec3(0, 0, 8)};
                            written = message.Write();
                        }});
    ASSERT_TRUE(Until([&] { return network->Follower().last.has_value(); }));
    Settle();
    const Vec3 target = *network->Follower().Target(game.World().Time().now);
    EXPECT_GT(glm::distance(target, made), 1);
    // It trails the target by the share of the way that each step leaves, some two metres at this speed.
    EXPECT_LT(
        glm::distance(Vec2(copy.Object().Position().x, copy.Object().Position().z), Vec2(target.x, target.z)),
        4.5f);
    EXPECT_GT(glm::distance(copy.Object().Position(), made), 3);
    EXPECT_EQ(copy.vehicleManager->vehicleStandardInput->Throttle, 0.6f);

    // What Nina's own car streams reaches Ray as the seven items.
    std::optional<CarStreamMessage> heard;
    ray.room.AttachView(Car().ViewId(),
                        {.readStream = [&](const platform::RoomArguments& read, const platform::CallInfo&) {
                            heard = CarStreamMessage::Read(read);
                        }});
    ASSERT_TRUE(Until([&] { return heard.has_value(); }));
    EXPECT_LT(glm::distance(heard->position, Car().Object().Position()), 1);
    EXPECT_EQ(game.TakeFault(), "");
}

// A driver who steps out keeps a seat, and the car stays; one who leaves for good takes the car along.
TEST_F(OnlineRace, ACarLeavesTheTrackOnlyWithADriverWhoLeavesForGood) {
    EnterTheRace();
    const SceneObject& slot = game.Object("StartSlots/slot_2");
    const platform::NetworkObject kaiCar =
        kai.room.Instantiate("Car/nissan_silvia_s13", slot.Position(), slot.Rotation(), 0);
    const auto copyOf = [&](int view) -> CarController* {
        for (SceneObject* car : Helper::FindAllObjectByTag("Player")) {
            auto* controller = car->Get<CarController>();
            if (controller && controller->ViewId() == view) return controller;
        }
        return nullptr;
    };
    ASSERT_TRUE(Until([&] { return copyOf(kaiCar.viewId) != nullptr; }));

    ASSERT_TRUE(kai.room.LeaveRoom(/*becomeInactive=*/true));
    ASSERT_TRUE(ray.room.LeaveRoom(/*becomeInactive=*/false));
    ASSERT_TRUE(Until([&] { return Rooms().Players().size() == 2 && Copy() == nullptr; }));
    Settle();
    EXPECT_NE(copyOf(kaiCar.viewId), nullptr);
    EXPECT_EQ(game.TakeFault(), "");
}

TEST_F(OnlineRace, CountsOnlyTheHostsStartAndOrderAndOnlyAnOwnersScore) {
    EnterTheRace();
    CarController& copy = *Copy();

    // Kai is no host: his start is dropped, and the race waits for Ray's.
    Start(kai);
    Settle();
    EXPECT_EQ(Manager().GetGameState(), GameState::PRE_START);
    Start(ray);
    ASSERT_TRUE(Until([&] { return Manager().GetGameState() == GameState::RACING; }));
    EXPECT_EQ(Car().lapTotal, kLaps);

    // A car's score is its owner's to tell.
    kai.room.Call(rayCar.viewId, "CorrectedTotalDriftScore", CallTarget::Others, {999.0f});
    Settle();
    EXPECT_EQ(copy.Score().total, 0);
    ray.room.Call(rayCar.viewId, "CorrectedTotalDriftScore", CallTarget::Others, {420.0f});
    ASSERT_TRUE(Until([&] { return copy.Score().total == 420; }));
    ray.room.Call(rayCar.viewId, "CorrectedTotalDriftScore", CallTarget::Others, {std::nanf("")});
    Settle();
    EXPECT_EQ(copy.Score().total, 420);
    // The copy only shows Ray's points: it scores nothing of its own, however it drives here.
    EXPECT_FALSE(copy.IsCarDrifting());

    // Only the host orders the room; an order from Kai is dropped.
    copy.lapCount = 2;
    Correct(kai, rayCar.viewId, 61, 1, 500);
    Settle();
    EXPECT_EQ(copy.gameState, GameState::RACING);

    // Ray's finish, told again and again, lowers the copy's laps once and never ends Nina's race or its
    // clock.
    const float clock = Manager().GetRaceTime();
    for (int i = 0; i < 3; ++i) Correct(ray, rayCar.viewId, 61, 1, 500);
    ASSERT_TRUE(Until([&] { return copy.gameState == GameState::FINISHED; }));
    Settle();
    EXPECT_EQ(copy.lapCount, 1);
    EXPECT_EQ(copy.playerPosition, 1);
    EXPECT_EQ(copy.Score().total, 500);
    EXPECT_EQ(Manager().GetGameState(), GameState::RACING);
    EXPECT_EQ(Car().gameState, GameState::RACING);
    EXPECT_LT(Manager().GetRaceTime(), clock);

    // The host cannot finish Nina's car for her either; it still ends by her own course.
    Correct(ray, Car().ViewId(), 70, 2, 0);
    Settle();
    EXPECT_EQ(Car().gameState, GameState::RACING);
    EXPECT_TRUE(Car().IsEnabled());

    // What another client makes is built only when it is a car of the garage on the track.
    const std::size_t cars = Helper::FindAllObjectByTag("Player").size();
    kai.room.Instantiate("race/race", Vec3(0), Quat(1, 0, 0, 0), 0);
    kai.room.Instantiate("Car/no_such_car", Vec3(0), Quat(1, 0, 0, 0), 0);
    kai.room.Instantiate("Car/nissan_silvia_s13", Vec3(1e30f, 0, 0), Quat(1, 0, 0, 0), 0);
    kai.room.Instantiate("Car/nissan_silvia_s13", Vec3(0), Quat(0, 0, 0, 0), 0);
    Settle();
    EXPECT_EQ(Helper::FindAllObjectByTag("Player").size(), cars);
    EXPECT_EQ(game.TakeFault(), "");
}

TEST_F(OnlineRace, PaysGoldButSetsNoBestAndRetriesAlone) {
    EnterTheRace();
    Start(ray);
    ASSERT_TRUE(Until([&] { return Manager().GetGameState() == GameState::RACING; }));
    const int gold = online.ServerValue(UserDataIndex::GOLD);
    DataManager& data = *DataManager::Instance();
    const int best = data.GetPlayerMapBestScore();

    // Nina's course is done with 1000 speed points: 20 gold for them and 20 for the total.
    Car().Score().speed = 1000;
    Car().Score().total = 1000;
    Car().isLapComplete = true;
    ASSERT_TRUE(Until([&] { return Manager().GetGameState() == GameState::FINISHED; }));
    EXPECT_TRUE(Car().IsMissionSuccess());
    EXPECT_EQ(Car().Gold().earnings, 40);
    ASSERT_TRUE(Until([&] { return online.ServerValue(UserDataIndex::GOLD) == gold + 40; }));
    EXPECT_EQ(data.GetPlayerMapBestScore(), best);
    EXPECT_EQ(online.ServerValue(UserDataIndex::BEST_SCORE), 0);

    // The host now places her finished car.
    Correct(ray, Car().ViewId(), 80, 2, 1000);
    ASSERT_TRUE(Until([&] { return Car().playerPosition == 2; }));

    // A retry is a race of her own on the same track, with no room.
    ASSERT_TRUE(Until([&] { return game.Get<engine::Button>("endgame_retry_button").IsUsable(); }));
    game.Get<engine::Button>("endgame_retry_button").Click();
    ASSERT_TRUE(Until([&] { return Helper::IsSceneEqualTo("track_0") && GameManager::Instance(); }));
    EXPECT_EQ(data.GetGameMode(), GameMode::SINGLEPLAYER);
    // Past the ad that the retry shows, which pays nothing.
    ASSERT_TRUE(Until([&] { return game.Object("ad_close_button").IsActive(); }));
    game.Get<engine::Button>("ad_close_button").Click();
    ASSERT_TRUE(Until([&] { return Manager().GetGameState() == GameState::RACING; }));
    EXPECT_EQ(Manager().Cars().size(), 1U);
    EXPECT_TRUE(Rooms().IsOfflineMode());
    EXPECT_EQ(game.TakeFault(), "");
}

TEST_F(OnlineRace, ALostConnectionLeavesARaceOfOnesOwnAndTheWayBack) {
    EnterTheRace();
    // The connection goes before the host has started: the race goes on alone.
    Rooms().Disconnect();
    ASSERT_TRUE(Until([&] { return Manager().GetGameState() == GameState::RACING; }));
    EXPECT_TRUE(!Copy() || !Copy()->Object().IsActive());
    const float clock = Manager().GetRaceTime();
    ASSERT_TRUE(Until([&] { return Manager().GetRaceTime() < clock - 0.5f; }));

    game.Get<engine::Button>("control_panel_button").Click();
    game.Step(30);
    game.Get<engine::Button>("control_main_menu_button").Click();
    ASSERT_TRUE(Until([&] { return Helper::IsMainMenuScene(); }));
    EXPECT_EQ(game.TakeFault(), "");
}

// The connection goes while the race's scene still loads: the race is one's own, and it can be won.
TEST_F(OnlineRace, AConnectionLostWhileTheRaceLoadsLeavesARaceOfOnesOwn) {
    Connect(ray);
    ASSERT_TRUE(ray.room.CreateRoom(
        "night", {.maxPlayers = 2, .customProperties = {{"GAMEMODE", 0}, {"GAMEINFO", kLaps}}}));
    ASSERT_TRUE(Until([&] { return ray.room.InRoom(); }));
    ASSERT_TRUE(Rooms().Connect());
    ASSERT_TRUE(Until([&] { return Rooms().State() == platform::ClientState::ConnectedToMaster; }));
    ASSERT_TRUE(Rooms().JoinRoom("night"));
    ASSERT_TRUE(Until([&] { return Rooms().InRoom(); }));
    ASSERT_TRUE(ray.room.LoadLevel("Track01"));
    ASSERT_TRUE(Until([&] { return DataManager::Instance()->GetGameState() == GameState::PRE_START; }));
    ASSERT_FALSE(Helper::IsSceneEqualTo("Track01"));
    Rooms().Disconnect();

    ASSERT_TRUE(
        Until([&] { return GameManager::Instance() && Manager().GetGameState() == GameState::RACING; }));
    EXPECT_TRUE(Car().IsMine());
    EXPECT_TRUE(Helper::FindChildByName(Car().Object(), "CameraController")->IsActive());
    EXPECT_EQ(game.TakeFault(), "");
}

}  // namespace
}  // namespace game
