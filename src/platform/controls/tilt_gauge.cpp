/*
 * Adds the device's tilt to the named axis each frame and eases the object's rotation towards that
 * lean.
 */
#include "platform/controls/tilt_gauge.h"

#include "engine/input/input.h"
#include "engine/scene/loading/scene_fields.h"
#include "platform/controls/touch_axes.h"

namespace platform {
namespace {

constexpr float kFullLean = 35;  ///< Degrees.
constexpr float kRate = 20;      ///< 1/s.

}  // namespace

void TiltGauge::Load(engine::SceneFields& fields) { fields.Read("axis", axis); }

void TiltGauge::OnFrame() {
    const float lean = Service<engine::Input>().Tilt() + Service<TouchAxes>().GetAxis(axis);
    // Clamped before scaling, so tilt and keys together stay within full lean: 0.8 and 1 give 35
    // degrees, not 63.
    degrees = std::lerp(degrees, std::clamp(lean, -1.0f, 1.0f) * kFullLean,
                        engine::Approach(kRate, Time().frameSeconds));
    Object().local.rotation = engine::AngleAxis(-degrees, engine::kForward);
}

}  // namespace platform
