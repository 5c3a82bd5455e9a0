/*
 * Places the camera rig late in each frame by handing a snapshot of the car, the gesture and the
 * rig's last pose to the current camera mode. The mode's reply is a new pose, which is applied and
 * kept as the input for the next frame. Changing the mode only records the choice; the object that
 * carries it out is made on the next late frame, when a snapshot exists to start it from. Field of
 * view and eye offset belong to the rig's first child.
 */
#include "game/race/vehicle/vehicle_camera_controller.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/loading/scene_fields.h"
#include "game/race/vehicle/vehicle_view_config.h"
#include "platform/controls/touch_pad.h"
#include "platform/vehicle/camera/bonnet_camera.h"
#include "platform/vehicle/camera/follow_camera.h"
#include "platform/vehicle/camera/free_camera.h"
#include "platform/vehicle/camera/orbit_camera.h"
#include "platform/vehicle/camera/trackside_camera.h"

namespace Korvex {
namespace {

using engine::Vec3;
using Mode = VehicleCameraController::Mode;

constexpr float kGarageFieldOfView = 60;
constexpr float kGameFieldOfView = 72;
/// The garage's orbit turns about a point on the floor, and the camera stands this much higher on the rig.
const Vec3 kGarageEyeOffset{0, 0.7f, 0};

std::unique_ptr<CameraMode> Begin(Mode mode, const CameraFrame& frame) {
    switch (mode) {
        case Mode::AttachTo: return std::make_unique<BonnetCamera>();
        case Mode::SmoothFollow: return std::make_unique<FollowCamera>(frame);
        case Mode::MouseOrbit: return std::make_unique<OrbitCamera>(frame);
        case Mode::LookAt: return std::make_unique<TracksideCamera>(frame);
        case Mode::Free: break;
    }
    // Reached by `Free`, and by a value outside the listed modes.
    return std::make_unique<FreeCamera>();
}

/// Looks through whatever moves: a passing car must not jerk the camera in.
std::optional<float> FindScenery(engine::Physics& physics, Vec3 from, Vec3 to) {
    constexpr float kStepInside = 0.05f;  // Metres.
    const float length = glm::distance(from, to);
    const Vec3 direction = engine::Direction(to - from);
    // Casts again from just behind each moving body until something fixed is hit. Over 4 m, with a
    // car's surface at 1 m and a wall at 3 m, the second ray starts at 1.05, travels 1.95 and the
    // result is 3 / 4 = 0.75. A clear path, or one of no length, gives nothing.
    for (float passed = 0; passed < length; passed += kStepInside) {
        const auto hit = physics.Raycast({from + direction * passed, direction, length - passed});
        if (!hit) break;
        passed += hit->distance;
        // A collider counts as moving only if its own object has a rigid body.
        if (!hit->collider->Object().Get<engine::RigidBody>()) return passed / length;
    }
    return std::nullopt;
}

float Zoomed(float fieldOfView, float zoom) {
    // Zoom divides the tangent of the half angle, not the angle, so the picture is magnified by
    // exactly that factor. 72 degrees at zoom 2 gives about 40, not 36.
    return 2 * glm::degrees(std::atan(std::tan(glm::radians(fieldOfView / 2)) / zoom));
}

}  // namespace

void VehicleCameraController::SetupCameraForGarage() {
    Setup(Mode::MouseOrbit, kGarageFieldOfView, kGarageEyeOffset);
}

void VehicleCameraController::SetupCameraForGame() { Setup(Mode::SmoothFollow, kGameFieldOfView, Vec3(0)); }

void VehicleCameraController::CustomNextCameraMode() {
    if (!IsEnabled()) return;
    // Steps through the modes in the order of their values and goes from `LookAt` back to
    // `AttachTo`, so `Free` is left by this call but not entered after `LookAt`.
    mode = mode >= Mode::LookAt ? Mode::AttachTo : static_cast<Mode>(static_cast<int>(mode) + 1);
    // `SmoothFollow` looks at the car's origin, the other modes at its centre of mass.
    followCenterOfMass = mode != Mode::SmoothFollow;
    onWantsTouchpad.Emit(mode == Mode::MouseOrbit);
}

void VehicleCameraController::Load(engine::SceneFields& fields) {
    if (const engine::DataNode* word = fields.Take("mode")) {
        using enum Mode;
        mode = engine::Choose<Mode>(*word, {{"AttachTo", AttachTo},
                                            {"SmoothFollow", SmoothFollow},
                                            {"MouseOrbit", MouseOrbit},
                                            {"LookAt", LookAt},
                                            {"Free", Free}});
    }
    fields.Link("target", target);
    fields.Read("followCenterOfMass", followCenterOfMass);
}

void VehicleCameraController::OnEnable() {
    if (!target) target = Object().Parent();
    // Starts from where the rig stands now. The motion is cleared too, so that what the car did
    // while this was disabled is not measured as speed.
    pose.position = Object().Position();
    pose.rotation = Object().Rotation();
    motion = {};
}

void VehicleCameraController::OnLateFrame() {
    if (!target) return;
    const CameraPose car{target->Position(), target->Rotation()};
    // Must run before `Observe`, which reads the velocity that this call updates.
    const bool hasJumped = !motion.Track(car, Time().frameSeconds);
    const CameraFrame frame = Observe(car);
    // A jump of the car also starts the mode afresh, so that it does not carry on from its state
    // at the old place.
    if (hasJumped || !behaviour || behaviourMode != mode) {
        behaviour = Begin(mode, frame);
        behaviourMode = mode;
    }
    Show(behaviour->Update(frame));
    // An aim lasts for one frame and must be given again to hold. It is dropped in every mode, so
    // one given outside `MouseOrbit` does not wait for a later switch.
    orbit.aim.reset();
}

void VehicleCameraController::Setup(Mode newMode, float fieldOfView, Vec3 eyeOffset) {
    mode = newMode;
    if (!target) target = Object().Parent();
    orbit.useTouchpad = mode == Mode::MouseOrbit;
    followCenterOfMass = false;
    // Forces a new start on the next late frame even if the mode is the same as before.
    behaviour.reset();
    // Goes with the new field of view below: at zoom 1 `Show` takes the camera's current angle as
    // the unzoomed one when a zoom next begins.
    pose.zoom = 1;

    engine::SceneObject* eye = Eye();
    // A rig without children still gets its mode, but there is no eye to move or widen.
    if (!eye) return;
    eye->local.position = eyeOffset;
    if (auto* camera = eye->Get<engine::Camera>()) camera->fieldOfView = fieldOfView;
}

engine::SceneObject* VehicleCameraController::Eye() const {
    const auto children = Object().Children();
    return children.empty() ? nullptr : &children.front();
}

CameraFrame VehicleCameraController::Observe(const CameraPose& car) const {
    const auto* view = target->Get<VehicleViewConfig>();
    // Without `followCenterOfMass`, or without a rigid body on the target, the focus falls back to
    // the car's origin.
    const auto* body = followCenterOfMass ? target->Get<engine::RigidBody>() : nullptr;
    const engine::SceneObject* eye = Eye();
    return {
        .seconds = Time().frameSeconds,
        .car = car,
        .velocity = motion.Velocity(),
        .focus = body ? car.position + car.rotation * body->centerOfMass : car.position,
        .view = view ? static_cast<const ViewSettings&>(*view) : ViewSettings{},
        .gesture = ReadGesture(),
        .rig = pose,
        .eyeOffset = eye ? eye->local.position : Vec3(0),
        .aim = mode == Mode::MouseOrbit ? orbit.aim : std::nullopt,
        .probe = [this](Vec3 from, Vec3 to) { return FindScenery(Service<engine::Physics>(), from, to); }};
}

CameraGesture VehicleCameraController::ReadGesture() const {
    const platform::TouchPad* pad = orbit.touchpad.Get();
    // With no touch pad linked the mode receives an empty gesture.
    if (!pad) return {};
    const auto& [drag, zoom] = pad->CurrentGesture();
    return {drag, zoom, pad->IsHeld(), orbit.useTouchpad && !pad->manualRotate};
}

void VehicleCameraController::Show(const CameraPose& newPose) {
    Object().SetPosition(newPose.position);
    Object().SetRotation(newPose.rotation);

    // The field of view is left to whoever set it, except while a mode zooms.
    auto* camera = Eye() ? Eye()->Get<engine::Camera>() : nullptr;
    if (camera && newPose.zoom != pose.zoom) {
        // Remembers the angle only on leaving zoom 1. Going from 1 to 2 stores 72 and sets about
        // 40; a change from 2 to 3 still works from 72, and a return to 1 restores it.
        if (pose.zoom == 1) unzoomedFieldOfView = camera->fieldOfView;
        camera->fieldOfView = Zoomed(unzoomedFieldOfView, newPose.zoom);
    }
    // Stored last, because the comparison above needs the previous zoom.
    pose = newPose;
}

}  // namespace Korvex
