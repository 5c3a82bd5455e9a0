/*
 * Turns a car's input and motion into a list of room items and back, and moves a remote copy
 * towards where the last message puts it. On a copy, `Read` checks the message, gives it to the
 * follower and writes its input into the standard input; `OnPhysicsStep` then draws the pose
 * nearer. `Bind` decides which side this car is on, and no pose is pulled before it. Times are
 * taken from the local clock on arrival, so the clients' clocks need not agree.
 */
#include "game/race/vehicle/vehicle_network.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_time.h"
#include "game/race/vehicle/vehicle_standard_input.h"
#include "game/shell/scene_lookup.h"

namespace game {
namespace {

using platform::RoomArguments;

bool IsFinite(float value) { return std::isfinite(value); }
bool IsFinite(Vec3 v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
bool IsFinite(Quat q) { return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w); }

/// Far beyond any track, and any car's top speed: a message past them is nobody's car.
constexpr float kFarthest = 100'000;
constexpr float kFastest = 1'000;

// Null both for an index past the end and for an item of another type, so one test covers the two.
// The type must match exactly: a number held as another type does not pass for a float.
template <class T>
const T* Item(const RoomArguments& items, std::size_t index) {
    return index < items.size() ? std::get_if<T>(&items[index]) : nullptr;
}

}  // namespace

RoomArguments CarStreamMessage::Write() const {
    return {steer, throttle, brake, handbrake, position, rotation, velocity};
}

std::optional<CarStreamMessage> CarStreamMessage::Read(const RoomArguments& items) {
    // The count must be exact, so a message with an extra item is dropped too.
    if (items.size() != 7) return std::nullopt;
    const float* steer = Item<float>(items, 0);
    const float* throttle = Item<float>(items, 1);
    const float* brake = Item<float>(items, 2);
    const float* handbrake = Item<float>(items, 3);
    const Vec3* position = Item<Vec3>(items, 4);
    const Quat* rotation = Item<Quat>(items, 5);
    const Vec3* velocity = Item<Vec3>(items, 6);
    if (!steer || !throttle || !brake || !handbrake || !position || !rotation || !velocity)
        return std::nullopt;
    // This has to come before the range checks: comparisons with NaN are false, so a NaN would
    // slip through both the `>` tests and `std::clamp`.
    if (!IsFinite(*steer) || !IsFinite(*throttle) || !IsFinite(*brake) || !IsFinite(*handbrake) ||
        !IsFinite(*position) || !IsFinite(*rotation) || !IsFinite(*velocity)) {
        return std::nullopt;
    }
    if (glm::length(*position) > kFarthest || glm::length(*velocity) > kFastest) return std::nullopt;
    // A rotation need not have unit length, as it is scaled below: one of length 2 has its
    // components halved. The length is checked for infinity as well, because large finite
    // components can overflow it.
    const float length = glm::length(*rotation);
    if (!(length > 1e-6f) || !std::isfinite(length)) return std::nullopt;
    return CarStreamMessage{.steer = std::clamp(*steer, -1.0f, 1.0f),
                            .throttle = std::clamp(*throttle, -1.0f, 1.0f),
                            .brake = engine::Clamp01(*brake),
                            .handbrake = engine::Clamp01(*handbrake),
                            .position = *position,
                            .rotation = *rotation / length,
                            .velocity = *velocity};
}

// Carries the last position on in a straight line: x = 10 at 20 m/s gives x = 12 when 0.1 s have
// passed. The times are subtracted as doubles, so a long-running clock does not coarsen the
// difference.
std::optional<Vec3> CarFollower::Target(double now) const {
    if (!last) return std::nullopt;
    return last->position + last->velocity * static_cast<float>(now - updateTime);
}

std::optional<std::pair<Vec3, Quat>> CarFollower::Pull(Vec3 position, Quat rotation, double now,
                                                       float step) const {
    const std::optional<Vec3> target = Target(now);
    if (!target) return std::nullopt;
    // A step of 0.02 s gives 0.08, so 8% of the remaining gap closes and the copy nears its target
    // without a jump. The clamp keeps a step longer than 0.25 s from overshooting. The rotation
    // aims at the last one received, as the message carries no turning speed.
    const float t = engine::Clamp01(step * kPullPerSecond);
    return std::pair{glm::mix(position, *target, t), glm::normalize(glm::slerp(rotation, last->rotation, t))};
}

void VehicleNetwork::OnCreate() {
    carCameraObject = Helper::FindChildByName(Object(), "CameraController");
    vehicleStandartInput = Object().Get<Korvex::VehicleStandardInput>();
    rgbody = Object().Get<engine::RigidBody>();
}

void VehicleNetwork::Bind(bool mine) {
    isBound = true;
    isMine = mine;
    if (carCameraObject && carCameraObject->IsActiveSelf() != mine) carCameraObject->SetActive(mine);
}

void VehicleNetwork::Write(RoomArguments& items) const {
    // Without an input component, `items` stays as the caller passed it.
    if (!vehicleStandartInput) return;
    const Korvex::VehicleStandardInput& input = *vehicleStandartInput;
    items = CarStreamMessage{.steer = input.Steer,
                             .throttle = input.Throttle,
                             .brake = input.Brake,
                             .handbrake = input.Handbrake,
                             .position = Object().Position(),
                             .rotation = Object().Rotation(),
                             .velocity = rgbody ? rgbody->velocity : Vec3(0)}
                .Write();
}

void VehicleNetwork::Read(const RoomArguments& items) {
    if (isMine) return;  // Nobody steers the owner's car but its owner.
    const std::optional<CarStreamMessage> message = CarStreamMessage::Read(items);
    if (!message) {
        // The exchange sets the flag while testing it, so a run of unreadable messages logs a
        // single line.
        if (!std::exchange(hasWarned, true)) {
            engine::LogWarning("A message of the stream of '{}' that does not read, dropped",
                               Object().Name());
        }
        return;
    }
    follower.Receive(*message, Time().now);
    // The standard input passes these fields on to the car in its own physics step. It must not be
    // controllable on a copy, or the local axes would overwrite them first.
    if (vehicleStandartInput) {
        Korvex::VehicleStandardInput& input = *vehicleStandartInput;
        input.Steer = message->steer;
        input.Throttle = message->throttle;
        input.Brake = message->brake;
        input.Handbrake = message->handbrake;
    }
}

void VehicleNetwork::OnPhysicsStep() {
    if (!isBound || isMine) return;
    const auto pose =
        follower.Pull(Object().Position(), Object().Rotation(), Time().now, engine::kPhysicsStep);
    if (!pose) return;  // Until the owner's first message the copy stands where it was made.
    Object().SetPosition(pose->first);
    Object().SetRotation(pose->second);
}

}  // namespace game
