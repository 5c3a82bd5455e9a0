/*
 * Turns the state of a car into the buttons to hold. Drive records a Sight on each call and, every
 * 0.1 s, has Decide act on the newest one that is at least 0.15 s old. Decide backs out when the
 * car is stuck, uses Rejoin when it is slow or turned far from the course, and otherwise uses
 * Race, which steers by a wanted sideways acceleration and takes its pace from SafeSpeed.
 */
#include "playtest/autopilot.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace playtest {
namespace {

using engine::Vec3;

constexpr double kReactionSeconds = 0.15;
constexpr double kDecisionSeconds = 0.1;
constexpr double kClockSlack = 1e-4;  ///< So that rounding never costs a whole frame.
constexpr float kTeleportDistance = 10;

// The line. Accelerations are sideways, in m/s².
constexpr float kPreviewSeconds = 0.55f;
constexpr float kOffsetGain = 0.9f;
constexpr float kOffsetRateGain = 1.6f;
constexpr float kSteerFromStraight = 1.5f;
constexpr float kSteerToTighten = 8;
constexpr float kSteerToKeepAngle = 2.5f;
constexpr float kCountersteerBelow = -1;
constexpr float kWallGain = 4;       ///< Per metre that the body is heading past the usable run-off.
constexpr float kRunOffUsed = 1.2f;  ///< Metres past the road's edge that a body may swing out to.

// The drift.
constexpr float kStraightAngle = 10;
constexpr float kFadingAngle = 20;
constexpr float kKeptAngle = 34;
constexpr float kDriftSpeed = 11;
constexpr double kHandbrakePause = 1;

// The speed.
constexpr float kCornering = 8.4f;
constexpr float kCorneringPerMetre = 0.5f;  ///< Of room on the outside of the bend.
constexpr float kMostRoom = 5;
constexpr float kSlowing = 2.5f;
constexpr float kTopSpeed = 22;
constexpr float kRoomyWidth = 17;  ///< A narrower course is taken more slowly.
constexpr float kBrakeMargin = 2.5f;
constexpr float kBrakeLagSeconds = 0.4f;
constexpr int kLookAhead = 70;

// Trouble.
constexpr float kRacingSpeed = 8;
constexpr float kLostHeading = 80;
constexpr float kAimDistance = 14;
constexpr float kOnAim = 8;
constexpr float kStuckSpeed = 1;
constexpr double kStuckSeconds = 1.2;
constexpr double kReverseSeconds = 1.6;

int Sign(float value) { return value < 0 ? -1 : 1; }

/// Degrees to the right, seen from above.
float AngleBetween(Vec3 from, Vec3 to) {
    // Cross over dot product in the ground plane, so height is ignored and the lengths do not
    // matter. From (0, 0, 1) to (1, 0, 0) gives atan2(1, 0), which is 90.
    return glm::degrees(std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z));
}

}  // namespace

CarState CarState::Of(const engine::RigidBody& body) {
    CarState car{body.WorldCenterOfMass(), body.Object().Rotation() * engine::kForward, body.velocity};
    if (const auto* box = body.Object().Get<engine::BoxCollider>()) {
        car.halfWidth = box->size.x / 2;
        car.halfLength = box->size.z / 2;
    }
    return car;
}

Buttons Autopilot::Drive(const CarState& car, float seconds) {
    now += seconds;
    // Look compares with the sight at the back, so it has to run before the new one is added.
    sights.push_back(Look(car));
    const auto isKnown = [&](const Sight& sight) {
        return sight.time + kReactionSeconds <= now + kClockSlack;
    };
    while (sights.size() > 1 && isKnown(sights[1])) sights.pop_front();

    // Until the first sight is old enough, the buttons stay released.
    if (isKnown(sights.front()) && now + kClockSlack >= nextDecision) {
        nextDecision = now + kDecisionSeconds;
        held = Decide(sights.front());
    }
    return held;
}

Autopilot::Sight Autopilot::Look(const CarState& car) const {
    const Sight* last = sights.empty() ? nullptr : &sights.back();
    // After a jump, neither the old distance along the line nor a drift rate from the old angle
    // would mean anything.
    if (last && glm::distance(last->position, car.position) > kTeleportDistance) last = nullptr;

    Sight sight{.time = now, .position = car.position};
    sight.distance = line.Locate(car.position, last ? std::optional(last->distance) : std::nullopt);
    const game::CourseLine::Point point = line.At(sight.distance);
    sight.offset = glm::dot(car.position - point.position, point.right);
    sight.offsetRate = glm::dot(car.velocity, point.right);
    sight.speed = glm::length(car.velocity);
    sight.forwardSpeed = glm::dot(car.velocity, car.forward);
    // At a crawl the direction of the velocity is mostly noise, so the angle counts as 0.
    sight.driftAngle = sight.speed > kStuckSpeed ? AngleBetween(car.velocity, car.forward) : 0;
    sight.heading = AngleBetween(point.forward, car.forward);
    // Folds the heading to the angle from the course's axis, since a box stands out equally far
    // nose first or tail first: 170 becomes 10. The reach is half the width at 0 and half the
    // length at 90.
    const float across = glm::radians(std::abs(std::remainder(sight.heading, 180.0f)));
    sight.reach = car.halfLength * std::sin(across) + car.halfWidth * std::cos(across);
    if (last && now > last->time) {
        sight.driftRate = (sight.driftAngle - last->driftAngle) / static_cast<float>(now - last->time);
    }
    return sight;
}

Buttons Autopilot::Decide(const Sight& sight) {
    // Reversing counts as moving, so that the car then has a full 1.2 s to pull away before it is
    // taken as stuck again.
    if (sight.speed > kStuckSpeed || now < reverseUntil) lastMoving = now;
    if (now - lastMoving > kStuckSeconds) reverseUntil = now + kReverseSeconds;
    // Going backwards, the opposite lock swings the nose towards the aim.
    if (now < reverseUntil) return {.steer = -Rejoin(sight).steer, .brake = true};

    const bool isRacing = sight.forwardSpeed > kRacingSpeed && std::abs(sight.heading) < kLostHeading;
    return isRacing ? Race(sight) : Rejoin(sight);
}

Buttons Autopilot::Race(const Sight& sight) {
    const float curvature = line.At(sight.distance + sight.speed * kPreviewSeconds).curvature;
    // Makes up for the delay: 20 degrees, growing by 40 a second, are taken as 26.
    const float angle = sight.driftAngle + sight.driftRate * static_cast<float>(kReactionSeconds);
    const bool isStraight = std::abs(angle) < kStraightAngle;
    // A careful driver starts each drift from the middle: a flick from beside the wall can throw the car at
    // it.
    const bool isByTheWall = hugging && !(isStraight && hugging->fromTheMiddle);
    const float aim = isByTheWall ? WantedOffset(sight, curvature) : 0;
    // Speed squared times curvature is what the bend itself needs; the other terms pull towards
    // the aim, damp sideways motion and push off the wall. At 20 m/s and a curvature of 0.01 the
    // bend needs 4, and being 1 m right of the aim takes off 0.9.
    const float wanted = sight.speed * sight.speed * curvature - kOffsetGain * (sight.offset - aim) -
                         kOffsetRateGain * sight.offsetRate - kWallGain * TooNearTheWall(sight);
    const float safeSpeed = SafeSpeed(sight);
    Buttons buttons{.throttle = (sight.speed < safeSpeed), .brake = (sight.speed > safeSpeed + kBrakeMargin)};

    if (isStraight) {
        // Above 11 m/s it steers to one side however little is wanted, and with the handbrake that
        // starts a drift.
        if (std::abs(wanted) > kSteerFromStraight || sight.speed > kDriftSpeed) buttons.steer = Sign(wanted);
        buttons.handbrake = sight.speed > kDriftSpeed && now > nextHandbrake;
        if (buttons.handbrake) nextHandbrake = now + kHandbrakePause;
        return buttons;
    }
    // `side` is where the nose points from the direction of travel. Below 34 degrees a pull of 2.5
    // that way is enough to steer in; beyond, it takes 8, so that the angle does not run away.
    const int side = Sign(angle);
    const float inwards = wanted * static_cast<float>(side);
    if (inwards > (std::abs(angle) < kKeptAngle ? kSteerToKeepAngle : kSteerToTighten)) buttons.steer = side;
    if (inwards < kCountersteerBelow) buttons.steer = -side;
    if (std::abs(angle) < kFadingAngle && !buttons.brake) buttons.throttle = true;
    return buttons;
}

Buttons Autopilot::Rejoin(const Sight& sight) const {
    const float bearing = Bearing(sight);
    return {.steer = std::abs(bearing) > kOnAim ? Sign(bearing) : 0,
            .throttle = std::abs(bearing) < kLostHeading / 2 || (sight.forwardSpeed < kRacingSpeed / 2),
            .brake = (sight.forwardSpeed > kRacingSpeed)};
}

float Autopilot::Bearing(const Sight& sight) const {
    const Vec3 toAim = line.At(sight.distance + kAimDistance).position - sight.position;
    // Takes the shorter way round: a difference of 340 becomes -20.
    return std::remainder(AngleBetween(line.At(sight.distance).forward, toAim) - sight.heading, 360.0f);
}

float Autopilot::WantedOffset(const Sight& sight, float curvature) {
    constexpr float kBend = 1 / 150.0f;
    constexpr int kNextBend =
        100;  ///< Metres ahead: on a straight the car waits on the outside of the next bend.
    if (!hugging) return 0;
    // Searches in steps of 5 m for a bend with a radius of 150 m or less; if none comes,
    // `outsideSide` stays as it was.
    for (int metres = 0; std::abs(curvature) < kBend && metres < kNextBend; metres += 5) {
        curvature = line.At(sight.distance + static_cast<float>(metres)).curvature;
    }
    // Along a straight it stays by the wall of the last bend.
    if (std::abs(curvature) >= kBend) outsideSide = -Sign(curvature);
    if (outsideSide == 0) return 0;
    // A width of 16, a margin of 0.5 and a reach of 1.5 give 6 m from the middle.
    return static_cast<float>(outsideSide) * std::max(0.0f, width / 2 - hugging->margin - sight.reach);
}

float Autopilot::TooNearTheWall(const Sight& sight) const {
    if (!hugging) return 0;
    // Judges the place 0.55 s ahead, so that the push starts before the wall is reached. On a
    // width of 16 the limit is 9.2 m; 8.5 m with a reach of 1.5 is 0.8 m over.
    const float coming = sight.offset + sight.offsetRate * kPreviewSeconds;
    const float out = std::abs(coming) + sight.reach - (width / 2 + kRunOffUsed);
    return out > 0 ? static_cast<float>(Sign(coming)) * out : 0;
}

float Autopilot::SafeSpeed(const Sight& sight) const {
    const float top = std::min(speedLimit, kTopSpeed * std::sqrt(std::min(1.0f, width / kRoomyWidth)));
    const float bound = std::clamp(sight.offset + sight.offsetRate * kPreviewSeconds, -kMostRoom, kMostRoom);
    float squared = top * top;
    for (int metres = 0; metres < kLookAhead; metres += 2) {
        const auto ahead = static_cast<float>(metres);
        const float curvature = line.At(sight.distance + ahead).curvature;
        if (curvature == 0) continue;
        const float cornering = kCornering + kCorneringPerMetre * (curvature < 0 ? -bound : bound);
        const float runUp = std::max(0.0f, ahead - sight.speed * kBrakeLagSeconds);
        // The square of the speed that the bend allows, plus what braking can shed on the way
        // there. For a radius of 50 m with the car in the middle that is 420, or 20.5 m/s; seen 40
        // m ahead at 20 m/s, a run-up of 32 m adds 160.
        squared = std::min(squared, cornering / std::abs(curvature) + 2 * kSlowing * runUp);
    }
    return std::sqrt(squared);
}

}  // namespace playtest
