/*
 * Collects steering, pedals and handbrake from the axes, the tilt sensor or a replay, and writes
 * them to the car in each physics step. While `IsControlable` is off, the public fields are passed
 * on as they stand, so other code, such as a networked copy, can drive through them. The reset key
 * is caught per frame and waits in `resetRequested` for the next physics step.
 */
#include "game/race/vehicle/vehicle_standard_input.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/ui.h"
#include "platform/controls/touch_axes.h"
#include "platform/storage/preferences.h"

namespace Korvex {
namespace {

constexpr std::string_view kSensitivityKey = "gameplay_steer_sensivity_value";

}  // namespace

void VehicleStandardInput::Load(engine::SceneFields& fields) {
    fields.Link("target", target);
    fields.Read("continuousForwardAndReverse", continuousForwardAndReverse);
    if (const engine::DataNode* word = fields.Take("throttleAndBrakeInput")) {
        using enum ThrottleAndBrakeInput;
        throttleAndBrakeInput = engine::Choose<ThrottleAndBrakeInput>(
            *word, {{"SingleAxis", SingleAxis}, {"SeparateAxes", SeparateAxes}});
    }
    fields.Read("steerAxis", steerAxis);
    fields.Read("throttleAxis", throttleAxis);
    fields.Read("brakeAxis", brakeAxis);
    fields.Read("handbrakeAxis", handbrakeAxis);
    fields.Read("resetVehicleKey", resetVehicleKey);
    fields.Read("IsControlable", IsControlable);
}

void VehicleStandardInput::OnCreate() {
    // A target linked in the scene takes precedence over the controller on this object.
    if (!target) target = Object().Get<VehicleController>();
}

void VehicleStandardInput::OnFrame() {
    // The press that submits a text field has taken its focus away by now.
    const bool isTyping = Service<engine::Ui>().FocusedField() != nullptr;
    // Keys count again from the second frame without focus: if a field loses it in frame 3, frame
    // 3 is still ignored and frame 4 is the first to count. The exchange must stay on the left, or
    // `&&` would skip it while typing.
    const bool keysAreFree = !std::exchange(wasTyping, isTyping) && !isTyping;
    // A press during the countdown must not be kept for the start.
    if (IsControlable && keysAreFree && Service<engine::Input>().WasPressed(resetVehicleKey)) {
        resetRequested = true;
    }
}

void VehicleStandardInput::OnPhysicsStep() {
    if (!target) return;
    if (IsControlable) ReadDriver();
    target->steerInput = Steer;
    target->throttleInput = Throttle;
    target->brakeInput = Brake;
    target->handbrakeInput = Handbrake;
    // The request is cleared even if control was taken away after the press, so it cannot fire
    // later.
    if (std::exchange(resetRequested, false) && IsControlable) target->ResetVehicle();
}

void VehicleStandardInput::ReadDriver() {
    float steer = Read(steerAxis, RecSteer);
    if (IsAccelerometer) {
        const float sensitivity = Service<platform::Preferences>().GetFloat(kSensitivityKey);
        accelerometer = Service<engine::Input>().Tilt() * sensitivity;
        // On top of the axis, so that the keys still steer a device that cannot be tilted.
        if (!IsReplaying) steer += accelerometer;
    }
    // Axis and tilt can add up to more than full lock: 0.8 and 0.5 are held at 1.
    Steer = std::clamp(steer, -1.0f, 1.0f);
    Handbrake = engine::Clamp01(Read(handbrakeAxis, RecHandbrake));

    const Pedals pedals = ReadPedals();
    Throttle = pedals.throttle;
    Brake = pedals.brake;
}

Pedals VehicleStandardInput::ReadPedals() const {
    if (throttleAndBrakeInput != ThrottleAndBrakeInput::SeparateAxes) return {};
    const Pedals pressed{engine::Clamp01(Read(throttleAxis, RecThrottle)),
                         engine::Clamp01(Read(brakeAxis, RecBrake))};
    // The speed comes from `target`, which `OnPhysicsStep` has checked by now.
    if (continuousForwardAndReverse) return WithAutomaticReverse(pressed, target->speed());
    // Here holding Control turns the brake axis into reverse: a brake of 0.6 becomes a throttle of
    // -0.6, and the throttle axis is left out.
    return Service<engine::Input>().IsHeld(engine::Key::Control) ? Pedals{.throttle = -pressed.brake}
                                                                 : pressed;
}

// Steering, pedals and handbrake all pass through here, so one flag swaps the live axes for the
// recorded values. The callers apply the ranges.
float VehicleStandardInput::Read(const std::string& axis, float recorded) const {
    return IsReplaying ? recorded : Service<platform::TouchAxes>().GetAxis(axis);
}

}  // namespace Korvex
