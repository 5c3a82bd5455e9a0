#include "game/race/race_room.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"

namespace game {
namespace {

using platform::RoomArguments;

template <class T>
T Argument(const RoomArguments& arguments, std::size_t index) {
    if (index < arguments.size()) {
        if (const T* value = std::get_if<T>(&arguments[index])) return *value;
    }
    throw std::invalid_argument(fmt::format("a race call lacks its argument {}", index));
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
                           if (method == kStartCountdown)
                               manager->StartCountdown(Argument<double>(arguments, 0));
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
                               target->CorrectedTotalDriftScore(Argument<float>(arguments, 0));
                           } else if (method == kCorrectedTimeAndPosition) {
                               target->CorrectedTimeAndPosition(Argument<float>(arguments, 0),
                                                                Argument<int>(arguments, 1),
                                                                Argument<float>(arguments, 2));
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
