#pragma once

#include <optional>

#include "game/prelude.h"
#include "platform/rooms/room_types.h"

namespace engine {
class RigidBody;
}

namespace Korvex {
class VehicleStandardInput;
}

namespace game {

/// What one message of a car's stream carries: the driver's input as it stood after the owner's input step,
/// and the car's motion.
struct CarStreamMessage {
    float steer = 0;
    float throttle = 0;
    float brake = 0;
    float handbrake = 0;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0};

    /// Seven items, in this order and of these types: four floats, a vector, a quaternion, a vector.
    platform::RoomArguments Write() const;
    /// Nothing when an item is missing, of another type or not finite, or the rotation has no length. The
    /// input is kept within its ranges.
    static std::optional<CarStreamMessage> Read(const platform::RoomArguments& items);
};

/// Where a copy of a car should be: the owner's last message, carried on by its velocity since it arrived.
struct CarFollower {
    /// Each physics step closes this share of the distance for every second of the step.
    static constexpr float kPullPerSecond = 4;

    std::optional<CarStreamMessage> last;
    double updateTime = 0;  ///< Local game time when `last` arrived.

    void Receive(const CarStreamMessage& message, double now) {
        last = message;
        updateTime = now;
    }
    /// Where the owner's car is now, as far as this copy can tell; nothing before the first message.
    std::optional<Vec3> Target(double now) const;
    /// The copy's pose after one physics step of `step` seconds, or nothing before the first message.
    std::optional<std::pair<Vec3, Quat>> Pull(Vec3 position, Quat rotation, double now, float step) const;
};

/// Keeps the copies of one car alike on every client of a room. The owner's copy streams its driver input
/// and its motion; every other copy drives with the received input and is pulled, each physics step,
/// towards where the owner's car should now be. Only the owner's car keeps its camera, so that each player
/// looks through the camera of their own car.
///
/// It does nothing until the race binds it to the car's view, so the garage's cars are left alone.
class VehicleNetwork final : public Component {
public:
    /// Binds the car to its view in the room: `isMine` when this client owns it.
    void Bind(bool isMine);
    bool IsBound() const { return isBound; }
    bool IsMine() const { return isMine; }

    /// On the owner, when the service writes the stream.
    void Write(platform::RoomArguments& items) const;
    /// On a copy, when a message arrives. A message that does not read is dropped, with a warning once.
    void Read(const platform::RoomArguments& items);

    const CarFollower& Follower() const { return follower; }

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    Ref<SceneObject> carCameraObject;
    Ref<Korvex::VehicleStandardInput> vehicleStandartInput;
    Ref<engine::RigidBody> rgbody;
    CarFollower follower;
    bool isBound = false;
    bool isMine = true;
    bool hasWarned = false;
};

}  // namespace game
