/*
 * Joins a race to the room service: calls from the room are checked here and passed to the race
 * manager or to a car, and the race's own messages go out through the Send methods. Construction
 * registers a listener and the manager's view under a fixed id, while a car gets its view in
 * AttachCar, whether it was spawned here or announced by another client. Numbers, senders and
 * prefab names that arrive are tested before use. Once the room is lost, CallAll hands the
 * manager's calls straight back, so the race can go on alone.
 */
#include "game/race/race_room.h"

#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"
#include "game/race/vehicle/vehicle_network.h"
#include "game/shell/car_names.h"

namespace game {
namespace {

using platform::RoomArguments;

// Gives no value when the index is past the end or when the variant holds another type. Nothing is
// converted: an int in slot 0 does not satisfy Argument<double>, so sender and receiver must agree
// on exact types.
template <class T>
std::optional<T> Argument(const RoomArguments& arguments, std::size_t index) {
    if (index < arguments.size()) {
        if (const T* value = std::get_if<T>(&arguments[index])) return *value;
    }
    return std::nullopt;
}

/// A call comes from another client: one that lacks an argument, or has one of another type, is dropped.
void Drop(const std::string& method) {
    engine::LogWarning("A race call '{}' with wrong arguments, dropped", method);
}

}  // namespace

RaceRoom::RaceRoom(GameManager& race)
    : race(race), service(race.GetWorld().services.Get<platform::RoomService>()) {
    service.AddListener(*this);
    service.AttachView(
        kRaceManagerView,
        {.onCall = [this](const std::string& method, const RoomArguments& arguments,
                          const platform::CallInfo& info) { OnRaceCall(method, arguments, info); }});
}

// The loaded report is credited to the actor that the service names as sender, not to an argument,
// so a client reports only for itself. A method name that neither branch knows is ignored without
// a log line.
void RaceRoom::OnRaceCall(const std::string& method, const RoomArguments& arguments,
                          const platform::CallInfo& info) {
    if (method == kCheckPlayerLoaded) {
        race.CheckPlayerLoaded(info.senderActor);
    } else if (method == kStartCountdown) {
        // Only the host starts the race; another client's start would split the room's clock.
        if (info.senderActor != service.MasterClientActor()) {
            engine::LogWarning("A race start from player {}, who is not the host, dropped", info.senderActor);
            return;
        }
        const auto startTime = Argument<double>(arguments, 0);
        // The value goes into clock arithmetic, where an infinite start time would give a
        // countdown that never ends.
        if (!startTime || !std::isfinite(*startTime)) return Drop(method);
        race.StartCountdown(*startTime);
    }
}

// The listener entry and the manager's view both refer to this object, so they must go before it
// does.
RaceRoom::~RaceRoom() {
    service.DetachView(kRaceManagerView);
    service.RemoveListener(*this);
}

void RaceRoom::OpenOffline(std::string nickname) {
    service.SetOfflineMode(true);
    // A room that is still open has to be left before the new one is created. False is passed
    // here, while Leave passes true to keep the player as an inactive member.
    if (service.InRoom()) service.LeaveRoom(false);
    service.CreateRoom("offline_room", {});
    service.SetNickname(std::move(nickname));
}

void RaceRoom::Leave() {
    if (service.InRoom()) service.LeaveRoom(true);
}

// The service returns the description of the new object, and the local car is built from it at
// once. The checks of OnInstantiate are not applied on this path, so the model must name a prefab
// that exists.
CarController* RaceRoom::SpawnCar(std::string_view model, Vec3 position, Quat rotation) {
    const platform::NetworkObject object =
        service.Instantiate(fmt::format("Car/{}", model), position, rotation, /*group=*/0);
    return MakeCar(object);
}

void RaceRoom::OnInstantiate(const platform::NetworkObject& object) {
    // Another client names what to build: only a car of the garage, on the track.
    const bool isCar = std::ranges::any_of(Helper::CarNames, [&](std::string_view name) {
        return object.prefab == fmt::format("Car/{}", name);
    });
    // The length of a vector with a NaN or infinite part is not finite either, so one test covers
    // all parts. A position of (60000, 0, 90000) has a length of about 108,000 and is refused. A
    // rotation close to zero names no direction, and MakeCar has to normalize it.
    const bool isOnTrack =
        std::isfinite(glm::length(object.position)) && glm::length(object.position) < 1e5f &&
        std::isfinite(glm::length(object.rotation)) && glm::length(object.rotation) > 1e-3f;
    if (!isCar || !isOnTrack) {
        engine::LogWarning("Player {} made '{}', which is no car on the track; it is not built",
                           object.ownerActor, object.prefab);
        return;
    }
    MakeCar(object);
}

CarController* RaceRoom::MakeCar(const platform::NetworkObject& object) {
    engine::World& world = race.GetWorld();
    SceneObject& car = world.loader.Instantiate(world.loader.ReadPrefab(object.prefab));
    car.SetPosition(object.position);
    car.SetRotation(glm::normalize(object.rotation));
    auto* controller = car.Get<CarController>();
    // The view is attached only after this test, since every car callback needs a controller.
    if (!controller) throw std::logic_error(fmt::format("'{}' has no CarController", object.prefab));
    AttachCar(*controller, object.viewId);
    return controller;
}

void RaceRoom::AttachCar(CarController& car, int viewId) {
    // The car learns its view id before any callback is attached, because OnCarCall looks up the
    // owner through car.ViewId().
    car.JoinRoom(viewId, service.IsMine(viewId));
    auto* network = car.Object().Get<VehicleNetwork>();
    if (network) network->Bind(service.IsMine(viewId));
    // The callbacks hold these handles and test them before each use, so a call that arrives after
    // the car is gone does nothing. A car without a VehicleNetwork leaves the stream handle empty,
    // and its stream callbacks then write and read nothing.
    const Ref<CarController> target(&car);
    const Ref<VehicleNetwork> stream(network);
    service.AttachView(
        viewId, {.onCall =
                     [this, target](const std::string& method, const RoomArguments& arguments,
                                    const platform::CallInfo& info) {
                         if (target) OnCarCall(*target, method, arguments, info);
                     },
                 .writeStream =
                     [stream](RoomArguments& written) {
                         if (stream) stream->Write(written);
                     },
                 .readStream =
                     [this, stream, viewId](const RoomArguments& read, const platform::CallInfo& info) {
                         // Only the car's owner steers its copies.
                         if (stream && info.senderActor == service.OwnerOf(viewId)) stream->Read(read);
                     },
                 // A car whose driver has left the room for good leaves the track with them.
                 .onRemoved =
                     [target] {
                         if (target) target->Object().Destroy();
                     }});
}

// The two calls have different authorities: the owner tells the drift score, the host tells time
// and order. A call from the wrong sender ends silently, while wrong arguments from the right one
// are logged.
void RaceRoom::OnCarCall(CarController& car, const std::string& method, const RoomArguments& arguments,
                         const platform::CallInfo& info) {
    if (method == kCorrectedTotalDriftScore) {
        // A car's score is its owner's to tell.
        if (info.senderActor != service.OwnerOf(car.ViewId()) || car.IsMine()) return;
        const auto score = Argument<float>(arguments, 0);
        if (!score || !std::isfinite(*score)) return Drop(method);
        car.CorrectedTotalDriftScore(*score);
    } else if (method == kCorrectedTimeAndPosition) {
        // The host keeps the room's order.
        if (info.senderActor != service.MasterClientActor()) return;
        const auto time = Argument<float>(arguments, 0);
        const auto position = Argument<int>(arguments, 1);
        const auto score = Argument<float>(arguments, 2);
        // Positions count from 1, so 0 is dropped along with infinite or NaN numbers.
        if (!time || !position || !score || !std::isfinite(*time) || !std::isfinite(*score) ||
            *position < 1) {
            return Drop(method);
        }
        car.CorrectedTimeAndPosition(*time, *position, *score);
    }
}

std::string RaceRoom::NicknameOf(int actor) const {
    for (const platform::RoomPlayer& player : service.Players()) {
        if (player.actorNumber == actor) return player.nickname;
    }
    return {};
}

// With actors 3, 7 and 9 in the list, actor 7 has place 1. The first player also has place 0, so
// the result alone does not tell that player from an absent one.
int RaceRoom::PlaceOf(int actor) const {
    const std::vector<platform::RoomPlayer> players = service.Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].actorNumber == actor) return static_cast<int>(i);
    }
    return 0;
}

void RaceRoom::CallAll(int viewId, std::string_view method, RoomArguments arguments) {
    if (service.InRoom()) {
        // The target includes this client, so the sender handles its own call in OnRaceCall like
        // everyone else.
        service.Call(viewId, std::string(method), platform::CallTarget::All, std::move(arguments));
        return;
    }
    // Out of the room the race goes on alone, so its own calls come straight back.
    if (viewId == kRaceManagerView) {
        // Only the manager's calls are looped back, with actor 0 standing for the lone player.
        if (method == kCheckPlayerLoaded) race.CheckPlayerLoaded(0);
        if (method == kStartCountdown) race.StartCountdown(std::get<double>(arguments.at(0)));
    }
}

void RaceRoom::SendCheckPlayerLoaded() { CallAll(kRaceManagerView, kCheckPlayerLoaded, {}); }

void RaceRoom::SendStartCountdown(double startTime) {
    CallAll(kRaceManagerView, kStartCountdown, {startTime});
}

void RaceRoom::SendCorrectedTotalDriftScore(const CarController& car, float score) {
    service.Call(car.ViewId(), std::string(kCorrectedTotalDriftScore), platform::CallTarget::Others, {score});
}

// The order and types here, float, int, float, must match what OnCarCall reads, or receivers drop
// the call. It goes to the others only, as the sender already has the values.
void RaceRoom::SendCorrectedTimeAndPosition(const CarController& car, float time, int position, float score) {
    service.Call(car.ViewId(), std::string(kCorrectedTimeAndPosition), platform::CallTarget::Others,
                 {time, position, score});
}

void RaceRoom::OnPlayerLeftRoom(const platform::RoomPlayer& player) {
    engine::LogInfo("{} has left...", player.nickname);
}

void RaceRoom::OnDisconnected(const std::string& reason) {
    // The exchange sets the flag and returns its old value, so a repeated notice stops here and
    // OnRoomLost runs once.
    if (std::exchange(wasDisconnected, true)) return;
    engine::LogWarning("The room's connection is lost ({}); the race goes on alone", reason);
    race.OnRoomLost();
}

}  // namespace game
