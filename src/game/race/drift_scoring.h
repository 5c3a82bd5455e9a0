#pragma once

#include <array>
#include <optional>
#include <utility>

#include "game/data/game_setup.h"
#include "game/prelude.h"

// How a car's drifts become points. Points and the combo bar change once per rendered frame, so the frame
// limit is part of the rules; only the arming gauge runs on the frame's time.
namespace game::drift {

inline constexpr float kMinSlip = 0.2f;       ///< Sideways slip above which the car slides.
inline constexpr float kMinSpeedKmh = 20;     ///< Above which a slide is a drift.
inline constexpr float kCooldownSeconds = 1;  ///< A drift lasts that long after the slide.
inline constexpr float kWallPenaltySeconds = 3;
inline constexpr float kMaxComboBar = 1000;
inline constexpr float kComboPerFrame = 2;
inline constexpr float kDelaySpeed = 10;                ///< The arming gauge's rate.
inline constexpr float kMinAngle = 25, kMaxAngle = 50;  ///< Degrees that earn angle points.
inline constexpr float kRayRange = 10;                  ///< Metres, of each wall ray.
inline constexpr float kRayAngle = 45;                  ///< Degrees off the car's axis.
inline constexpr float kNearWallSquared = 30;  ///< Square metres: a wall closer than about 5.48 m counts.

/// What the slide detection makes of one frame.
enum class Slide {
    Start,     ///< Sliding, or sliding again: a cool-down under way must stop.
    Continue,  ///< Sliding on.
    Stop,      ///< The slide has ended: the cool-down begins.
    Keep,      ///< Neither: the flags stay.
};

/// `wasSliding` is the car's slide flag before this frame; `penalty`, that the wall penalty runs.
Slide DetectSlide(bool wasSliding, int gear, float slip, float speedKmh, bool penalty);

/// A drift's state and the race's totals, as scoring keeps them.
struct DriftScore {
    // The race's committed totals; the first three without multiplier.
    float speed = 0, angle = 0, edge = 0, total = 0;
    // The drift under way.
    float pendingSpeed = 0, pendingAngle = 0, pendingEdge = 0;
    float factor = 1;
    float comboBar = 0;
    float delaySlider = 1;  ///< The arming gauge, from 1 down to 0.
    bool isArmed = false;
    bool isSaved = false;     ///< Nothing is pending to commit.
    bool factorRose = false;  ///< Until the display has shown it.

    float PendingSum() const { return pendingSpeed + pendingAngle + pendingEdge; }
};

/// One frame of a racing car, as scoring needs it.
struct DriftFrame {
    bool isDrift = false;    ///< Drifting, or in the second after.
    bool isSliding = false;  ///< Sliding right now.
    bool touchedWall = false;
    float frameSeconds = 0;
    float speedKmh = 0;
    std::optional<float> angleDegrees;  ///< Between heading and motion; empty when it has none.
    std::optional<float> wallDistance;  ///< From the chosen ray's origin; empty when no wall is near.
};

enum class ScoreStep { Wall, Commit, Nothing, Arming, Draining, Scoring };

/// One frame of scoring, the finish aside. A `Commit` is a drift whose points have just been added.
ScoreStep UpdateScore(DriftScore& score, const DriftFrame& frame);

/// Adds the drift under way to the totals, at the finish, without clearing it.
void Settle(DriftScore& score);

/// The angle between the car's heading and its motion, or empty without motion or a usable cosine.
std::optional<float> DriftAngle(Vec3 velocity, Vec3 forward);

/// Of the four wall rays, the last whose hit lies near the car: its origin and hit point. A ray that hit
/// nothing never counts.
std::optional<std::pair<Vec3, Vec3>> ClosestTarget(const std::array<Vec3, 4>& origins,
                                                   const std::array<std::optional<Vec3>, 4>& hits, Vec3 car);

/// The wall rays' directions in the car's frame: front left, front right, rear left, rear right.
std::array<Vec3, 4> RayDirections(Quat carRotation);

/// Gold per total and their sum.
struct DriftGold {
    int speed = 0, angle = 0, edge = 0, total = 0, earnings = 0;
};

/// Empty for free rides, which never end.
std::optional<float> GoldFactor(MapMode mode);
DriftGold GoldFor(const DriftScore& score, MapMode mode);

}  // namespace game::drift
