#include "engine/audio/spatial.h"

namespace engine {
namespace {

constexpr float kSpeedOfSound = 343;
constexpr float kFastestRecession = 150;  // m/s. Anything faster is a camera cut or a reset.
constexpr float kRecessionRate = 12;      // 1/s
constexpr float kWidestPan = 0.75f;       // The far ear still hears something.
constexpr float kFadeFrom = 0.7f;         // Of the maximum distance.

float Rolloff(const SpatialSettings& settings, float distance) {
    if (distance <= settings.minDistance) return 1;
    if (distance >= settings.maxDistance) return 0;
    if (settings.rolloffMode == RolloffMode::Linear) {
        return InverseLerp(settings.maxDistance, settings.minDistance, distance);
    }
    const float fadeStart = std::max(kFadeFrom * settings.maxDistance, settings.minDistance);
    return settings.minDistance / distance * InverseLerp(settings.maxDistance, fadeStart, distance);
}

}  // namespace

Placement SpatialTracker::Update(const SpatialSettings& settings, Vec3 offset, float seconds) {
    const float distance = glm::length(offset);
    if (lastDistance && std::abs(distance - *lastDistance) < kFastestRecession * seconds) {
        const float speed = (distance - *lastDistance) / seconds;
        recession = std::lerp(recession, speed, Approach(kRecessionRate, seconds));
    }
    lastDistance = distance;

    const float blend = settings.spatialBlend;
    const float shift =
        std::clamp(blend * settings.dopplerLevel * recession, -kFastestRecession, kFastestRecession);
    // Close by, a sound fills both ears instead of flipping from one to the other.
    const float side = distance > 0 ? offset.x / std::max(distance, settings.minDistance) : 0;
    return {.gain = std::lerp(1.0f, Rolloff(settings, distance), blend),
            .pan = blend * kWidestPan * side,
            .pitch = kSpeedOfSound / (kSpeedOfSound + shift)};
}

}  // namespace engine
