#pragma once

#include <deque>
#include <optional>

#include "engine/physics/rigid_body.h"
#include "game/race/course_line.h"

namespace playtest {

/// What a driver can see of the car.
struct CarState {
    static CarState Of(const engine::RigidBody& body);

    engine::Vec3 position{0};
    engine::Vec3 forward{0, 0, 1};
    engine::Vec3 velocity{0};
    float halfWidth = 0.9f;  ///< Of the body's footprint.
    float halfLength = 2.1f;
};

/// The player's on/off controls.
struct Buttons {
    int steer = 0;  ///< -1 is left, 1 is right.
    bool throttle = false;
    bool brake = false;  ///< Reverses from a standstill.
    bool handbrake = false;
};

/// How a driver who drives for points takes the bends: on their outside, where the wall is near enough to be
/// worth points, and along a straight by the wall of the last bend. It keeps the body clear of the wall
/// itself.
struct Hugging {
    float margin = 0;  ///< Metres from the body to the road's edge; below 0 out over the run-off.
    bool fromTheMiddle =
        false;  ///< Aims for the middle whenever the car runs straight, to start a drift from there.
};

/// A driver with a person's limits: it sees the car as it was 150 ms ago, and moves its fingers ten times a
/// second. It drifts along a course, weaving on the straights, and backs out when it is stuck.
class Autopilot {
public:
    Autopilot(game::CourseLine line, float width) : line(std::move(line)), width(width) {}

    /// What to hold now, `seconds` after the last call.
    Buttons Drive(const CarState& car, float seconds);
    /// A pace to keep to, in m/s, below the speed that it would take on the straights.
    void LimitSpeed(float metresPerSecond) { speedLimit = metresPerSecond; }
    void HugTheOutside(Hugging style) { hugging = style; }

private:
    /// The car, relative to the course. Sideways is positive to the right, and angles are in degrees.
    struct Sight {
        double time = 0;
        engine::Vec3 position{0};
        float distance = 0;
        float offset = 0;
        float offsetRate = 0;
        float speed = 0;
        float forwardSpeed = 0;
        float driftAngle = 0;
        float driftRate = 0;
        float heading = 0;  ///< From the course's direction to the nose.
        float reach = 0;    ///< How far the body's outermost corner stands out sideways from its middle.
    };

    Sight Look(const CarState& car) const;
    Buttons Decide(const Sight& sight);
    Buttons Race(const Sight& sight);
    /// At a walking pace, towards the line.
    Buttons Rejoin(const Sight& sight) const;
    /// Degrees from the nose to a point on the line a little way ahead.
    float Bearing(const Sight& sight) const;
    float SafeSpeed(const Sight& sight) const;
    /// Where across the road to be, positive to the right.
    float WantedOffset(const Sight& sight, float curvature);
    /// Metres that the body will soon be past where it may go, to the right when positive.
    float TooNearTheWall(const Sight& sight) const;

    game::CourseLine line;
    float width;
    float speedLimit = 1e9f;
    std::optional<Hugging> hugging;  ///< Empty keeps to the middle.
    int outsideSide = 0;             ///< The wall that it keeps to: 1 on the right, -1 on the left.
    std::deque<Sight> sights;        ///< The oldest is what the driver knows.
    Buttons held;
    double now = 0;
    double nextDecision = 0;
    double nextHandbrake = 0;
    double lastMoving = 0;
    double reverseUntil = 0;
};

}  // namespace playtest
