#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

enum class RolloffMode {
    Logarithmic,  ///< Half as strong at twice the distance, as in the open air.
    Linear,
};

/// How a sound depends on where it is heard from.
struct SpatialSettings {
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    float minDistance = 1;    ///< Metres within which it is at full strength.
    float maxDistance = 500;  ///< Metres at which it has faded out.
    float spatialBlend = 0;   ///< From 0 (the same everywhere) to 1 (wholly in the scene).
    float dopplerLevel = 1;   ///< 1 is true to life.

    bool operator==(const SpatialSettings&) const = default;
};

/// What its place does to a sound, in a Voice's terms.
struct Placement {
    float gain = 1;
    float pan = 0;
    float pitch = 1;
};

/// Follows one sound from frame to frame.
class SpatialTracker {
public:
    /// `offset` is the sound's position in the listener's space, and `seconds` the time since the last call.
    Placement Update(const SpatialSettings& settings, Vec3 offset, float seconds);

private:
    std::optional<float> lastDistance;
    float recession = 0;  ///< Metres a second away from the listener, smoothed.
};

}  // namespace engine
