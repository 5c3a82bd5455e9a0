#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

/// Leaves a soft trail of the last frames in the main camera's picture while the camera moves fast, so that
/// speed shows. Whatever keeps its place in the view, such as the car the camera follows, stays sharp; so
/// does the interface. Switched with `SetEnabled` (`enabled: false` in a scene file).
///
/// It needs a frame drawn after every step: a picture taken after a gap has no trail. Costs two lookups per
/// window pixel and a pass at a sixteenth of its pixels, and nothing while the camera is still.
class MotionBlur final : public Component {};

/// The share of the earlier frames that lingers in this one, from 0 for a still camera to below 1.
float TrailShare(float metresPerSecond, float radiansPerSecond, float frameSeconds);

/// Follows the main camera from one drawn frame to the next, for its trail.
class CameraTrail {
public:
    struct Step {
        float share = 0;        ///< Of the trail, as `TrailShare` gives it; 0 after a cut or a gap.
        bool advanced = false;  ///< False when the same moment is drawn again.
    };

    Step Follow(const Camera& camera);

private:
    Ref<const Camera> camera;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    std::uint64_t frame = 0;
    double now = 0;
    float share = 0;
};

}  // namespace engine
