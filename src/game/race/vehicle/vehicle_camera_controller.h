#pragma once

#include <memory>
#include <optional>

#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "platform/vehicle/camera/camera_mode.h"
#include "platform/vehicle/camera/motion_tracker.h"

namespace platform {
class TouchPad;
}

namespace Korvex {

/// A car's camera rig. It places its own object, whose first child carries the camera; others may shift that
/// child to make room for a panel. It cuts, rather than glides, to a new mode and after a teleport.
///
/// Fields: `mode`, `target`, `followCenterOfMass`.
class VehicleCameraController final : public engine::Component {
public:
    enum class Mode { AttachTo, SmoothFollow, MouseOrbit, LookAt, Free };

    struct OrbitSettings {
        /// The pad's manual-rotate flag counts. Otherwise, as in a race, the orbit never turns by itself.
        bool useTouchpad = false;
        engine::Ref<platform::TouchPad> touchpad;  ///< Without one, the orbit holds still.
        /// A view to swing round to at the next frame, for a screen that wants a part of the car in sight.
        std::optional<OrbitAim> aim;
    };

    void SetupCameraForGarage();
    void SetupCameraForGame();
    /// The camera button: on to the next mode, leaving out `Free`. Does nothing while the rig is disabled.
    void CustomNextCameraMode();

    Mode mode = Mode::SmoothFollow;
    engine::Ref<engine::SceneObject> target;  ///< By default the rig's parent.
    bool followCenterOfMass = false;          ///< Instead of the target's origin.
    OrbitSettings orbit;
    /// After the camera button: whether the touch pad should be shown and put into `orbit`.
    engine::Signal<bool> onWantsTouchpad;

private:
    void Load(engine::SceneFields& fields) override;
    void OnEnable() override;
    void OnLateFrame() override;

    void Setup(Mode newMode, float fieldOfView, engine::Vec3 eyeOffset);
    /// The object that carries the camera, or null.
    engine::SceneObject* Eye() const;
    CameraFrame Observe(const CameraPose& car) const;
    CameraGesture ReadGesture() const;
    void Show(const CameraPose& newPose);

    std::unique_ptr<CameraMode> behaviour;  ///< Null until the next cut.
    Mode behaviourMode = Mode::SmoothFollow;
    MotionTracker motion;
    CameraPose pose;
    float unzoomedFieldOfView = 0;
};

}  // namespace Korvex
