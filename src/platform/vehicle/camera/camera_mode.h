#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace Korvex {

/// How a car is looked at. Lengths suit a car of ordinary size; the modes adapt them to the body.
struct ViewSettings {
    float viewDistance = 4;        ///< Metres.
    float viewHeight = 1.7f;       ///< Metres.
    float viewDamping = 4.5f;      ///< How fast the following camera swings round, in 1/s.
    float viewMinDistance = 2.8f;  ///< Of the orbit, in metres.
    float viewMaxDistance = 10;
    float viewMinHeight = 10;  ///< The orbit's lowest pitch, in degrees.

    // In the car's own space.
    engine::Bounds body{{-0.9f, 0.15f, -2.2f}, {0.9f, 1.3f, 2.2f}};
    engine::Vec3 bonnetView{0, 1.15f, 0.75f};
};

struct CameraPose {
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    float zoom = 1;  ///< Magnification.
};

/// What the player does to the view in one frame.
struct CameraGesture {
    engine::Vec2 drag{0};  ///< Canvas units.
    float zoom = 0;        ///< Notches; positive is closer.
    bool isHeld = false;
    bool turnsWhenIdle = false;
};

/// A view that a screen asks the orbit for: degrees about the car from its nose, as the orbit counts them,
/// and up from the floor, and when it is set, how far back to stand, in metres for a car of ordinary length.
struct OrbitAim {
    float yaw = 0;
    float pitch = 0;
    std::optional<float> distance;
};

/// The share of the way between two points at which the scenery is first hit, if it is.
using ObstacleProbe = std::function<std::optional<float>(engine::Vec3 from, engine::Vec3 to)>;

/// All that a camera mode knows in one frame.
struct CameraFrame {
    float seconds = 0;
    CameraPose car;  ///< As drawn.
    engine::Vec3 velocity{0};
    engine::Vec3 focus{0};  ///< The point of the car to look at.
    ViewSettings view;
    CameraGesture gesture;
    CameraPose rig;               ///< Where the last frame left it.
    engine::Vec3 eyeOffset{0};    ///< Of the camera on the rig.
    std::optional<OrbitAim> aim;  ///< Asked for in this frame only; the orbit swings round to it.
    ObstacleProbe probe;
};

/// One way of moving the camera rig. A mode is made afresh for each cut, from the frame that it begins in.
class CameraMode {
public:
    virtual ~CameraMode() = default;
    virtual CameraPose Update(const CameraFrame& frame) = 0;
};

/// Degrees to the right of the z axis.
inline float Heading(engine::Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

}  // namespace Korvex
