#pragma once

#include <string>

#include "engine/input/input_event.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "platform/vehicle/pedals.h"

namespace Korvex {

/// Drives a car from the on-screen controls, the device's tilt or a replay.
///
/// Fields: those down to `resetVehicleKey`, and `IsControlable`.
class VehicleStandardInput final : public engine::Component {
public:
    /// The pedals are read only with `SeparateAxes`.
    enum class ThrottleAndBrakeInput { SingleAxis, SeparateAxes };

    engine::Ref<VehicleController> target;  ///< By default the one on this object.
    /// The brake pedal reverses at a standstill. Without this, it does so while a Control key is held.
    bool continuousForwardAndReverse = true;
    ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SingleAxis;
    std::string steerAxis = "Horizontal";
    std::string throttleAxis = "Throttle";
    std::string brakeAxis = "Brake";
    std::string handbrakeAxis = "Jump";
    engine::Key resetVehicleKey = engine::Key::Enter;

    // What the car gets in each physics step. While it is not controllable, they keep what is written here.
    float Steer = 0;
    float Throttle = 0;  ///< Negative drives backwards.
    float Brake = 0;
    float Handbrake = 0;

    // These stand in for the controls while `IsReplaying`.
    float RecSteer = 0;
    float RecThrottle = 0;
    float RecBrake = 0;
    float RecHandbrake = 0;

    bool IsControlable = false;
    bool IsAccelerometer = false;
    bool IsReplaying = false;
    float accelerometer = 0;  ///< The tilt's latest share of the steering.

private:
    void Load(engine::SceneFields& fields) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void ReadDriver();
    Pedals ReadPedals() const;
    float Read(const std::string& axis, float recorded) const;

    bool resetRequested = false;
    bool wasTyping = false;
};

}  // namespace Korvex
