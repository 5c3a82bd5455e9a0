#include "game/race/race_room.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"

namespace game {
namespace {

using platform::RoomArguments;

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
    const Ref<GameManager> manager(&race);
    service.AttachView(kRaceManagerView,
                       {.onCall = [manager](const std::string& method, const RoomArguments& arguments,
                                            const platform::CallInfo&) {
                           if (!manager) return;
                           if (method == kCheckPlayerLoaded) manager->CheckPlayerLoaded();
                           if (method != kStartCountdown) return;
                           if (const auto startTime = Argument<double>(arguments, 0)) {
                               manager->StartCountdown(*startTime);
                           } else {
                               Drop(method);
                           }
                       }});
}

RaceRoom::~RaceRoom() {
    service.DetachView(kRaceManagerView);
    service.RemoveListener(*this);
}

void RaceRoom::OpenOffline(std::string nickname) {
    service.SetOfflineMode(true);
    if (service.InRoom()) service.LeaveRoom(false);
    service.CreateRoom("offline_room", {});
    service.SetNickname(std::move(nickname));
}

void RaceRoom::Leave() {
    if (service.InRoom()) service.LeaveRoom(true);
}

CarController* RaceRoom::SpawnCar(std::string_view model, Vec3 position, Quat rotation) {
    const platform::NetworkObject object =
        service.Instantiate(fmt::format("Car/{}", model), position, rotation, /*group=*/0);
    return MakeCar(object);
}

void RaceRoom::OnInstantiate(const platform::NetworkObject& object) { MakeCar(object); }

CarController* RaceRoom::MakeCar(const platform::NetworkObject& object) {
    engine::World& world = race.GetWorld();
    SceneObject& car = world.loader.Instantiate(world.loader.ReadPrefab(object.prefab));
    car.SetPosition(object.position);
    car.SetRotation(object.rotation);
    auto* controller = car.Get<CarController>();
    if (!controller) throw std::logic_error(fmt::format("'{}' has no CarController", object.prefab));
    AttachCar(*controller, object.viewId);
    return controller;
}

void RaceRoom::AttachCar(CarController& car, int viewId) {
    car.JoinRoom(viewId);
    const Ref<CarController> target(&car);
    service.AttachView(viewId, {.onCall = [target](const std::string& method, const RoomArguments& arguments,
                                                   const platform::CallInfo&) {
                           if (!target) return;
                           if (method == kCorrectedTotalDriftScore) {
                               const auto score = Argument<float>(arguments, 0);
                               if (!score) return Drop(method);
                               target->CorrectedTotalDriftScore(*score);
                           } else if (method == kCorrectedTimeAndPosition) {
                               const auto time = Argument<float>(arguments, 0);
                               const auto position = Argument<int>(arguments, 1);
                               const auto score = Argument<float>(arguments, 2);
                               if (!time || !position || !score) return Drop(method);
                               target->CorrectedTimeAndPosition(*time, *position, *score);
                           }
                       }});
}

std::string RaceRoom::NicknameOf(int actor) const {
    for (const platform::RoomPlayer& player : service.Players()) {
        if (player.actorNumber == actor) return player.nickname;
    }
    return {};
}

void RaceRoom::SendCheckPlayerLoaded() {
    service.Call(kRaceManagerView, std::string(kCheckPlayerLoaded), platform::CallTarget::All, {});
}

void RaceRoom::SendStartCountdown(double startTime) {
    service.Call(kRaceManagerView, std::string(kStartCountdown), platform::CallTarget::All, {startTime});
}

void RaceRoom::SendCorrectedTotalDriftScore(const CarController& car, float score) {
    service.Call(car.ViewId(), std::string(kCorrectedTotalDriftScore), platform::CallTarget::Others, {score});
}

void RaceRoom::SendCorrectedTimeAndPosition(const CarController& car, float time, int position, float score) {
    service.Call(car.ViewId(), std::string(kCorrectedTimeAndPosition), platform::CallTarget::Others,
                 {time, position, score});
}

void RaceRoom::OnPlayerLeftRoom(const platform::RoomPlayer& player) {
    engine::LogInfo("{} has left...", player.nickname);
}

}  // namespace game
