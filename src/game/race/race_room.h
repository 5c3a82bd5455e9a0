#pragma once

#include <string>
#include <string_view>

#include "game/prelude.h"
#include "platform/rooms/room_service.h"

namespace game {

class CarController;
class GameManager;

// The race calls, by the names that every client of a room knows them by.
inline constexpr std::string_view kCheckPlayerLoaded = "CheckPlayerLoaded";
inline constexpr std::string_view kStartCountdown = "StartCountdown";
inline constexpr std::string_view kCorrectedTotalDriftScore = "CorrectedTotalDriftScore";
inline constexpr std::string_view kCorrectedTimeAndPosition = "CorrectedTimeAndPosition";

/// The race's side of the room service: the room itself, the cars made over it and the race calls. It
/// lives as long as its race manager.
class RaceRoom final : public platform::RoomListener {
public:
    /// The race manager's view, which has this id on every client.
    static constexpr int kRaceManagerView = 1;

    explicit RaceRoom(GameManager& race);
    ~RaceRoom() override;
    RaceRoom(const RaceRoom&) = delete;
    RaceRoom& operator=(const RaceRoom&) = delete;

    platform::RoomService& Service() const { return service; }
    /// A room of the local player alone.
    void OpenOffline(std::string nickname);
    /// Leaves, keeping the player as an inactive member of the room.
    void Leave();

    /// "Car/" + model over the room, owned by this client; every other client gets a copy.
    CarController* SpawnCar(std::string_view model, Vec3 position, Quat rotation);

    int PlayerCount() const { return static_cast<int>(service.Players().size()); }
    int LocalActor() const { return service.LocalActorNumber(); }
    /// Out of a room, as after a lost connection, this client runs its race alone and so is its own host.
    bool IsHost() const { return service.IsMasterClient() || !service.InRoom(); }
    bool InRoom() const { return service.InRoom(); }
    double ServerTime() const { return service.ServerTime(); }
    std::string NicknameOf(int actor) const;
    /// The player's place in the room's list, from 0, which gives the start slot and the rank row: actor
    /// numbers grow as players come and go. 0 for a player not in the room.
    int PlaceOf(int actor) const;
    bool WasDisconnected() const { return wasDisconnected; }

    void SendCheckPlayerLoaded();
    void SendStartCountdown(double startTime);
    void SendCorrectedTotalDriftScore(const CarController& car, float score);
    void SendCorrectedTimeAndPosition(const CarController& car, float time, int position, float score);

    void OnPlayerLeftRoom(const platform::RoomPlayer& player) override;
    void OnInstantiate(const platform::NetworkObject& object) override;
    void OnDisconnected(const std::string& reason) override;

private:
    CarController* MakeCar(const platform::NetworkObject& object);
    void AttachCar(CarController& car, int viewId);
    /// A call to all that the room cannot carry, as after a lost connection, still reaches this client.
    void CallAll(int viewId, std::string_view method, platform::RoomArguments arguments);
    void OnRaceCall(const std::string& method, const platform::RoomArguments& arguments,
                    const platform::CallInfo& info);
    void OnCarCall(CarController& car, const std::string& method, const platform::RoomArguments& arguments,
                   const platform::CallInfo& info);

    GameManager& race;
    platform::RoomService& service;
    bool wasDisconnected = false;
};

}  // namespace game
