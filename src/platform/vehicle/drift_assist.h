#pragma once

#include "platform/vehicle/motion.h"
#include "platform/vehicle/vehicle_parameters.h"

namespace Korvex {

/// What makes a drift possible with on/off buttons: tyres alone hold a slide for about a second. In a drift
/// the steering chooses an angle, and this countersteers and turns the car to hold it. The tyres still decide
/// the line: steering in tightens it and letting go opens it.
///
/// A drift starts with the handbrake and some steering, or with the throttle and full lock for a moment. It
/// ends when the angle has run out.
class DriftAssist {
public:
    /// Once in each physics step, before the questions below.
    void Update(const VehicleParameters& car, const VehicleControls& controls, const Motion& motion);

    /// From 0 to 1: how far the driven wheels have broken loose.
    float Looseness() const;
    /// The factor on the rear tyres' grip: spare grip outside a drift, so that the front lets go first, and
    /// in one more or less of it as the driver steers in or lets go.
    float RearGrip(const VehicleParameters& car, float steer) const;

    /// Radians for the front wheels.
    float SteerAngle(const VehicleParameters& car, float steer, const Motion& motion, float wheelbase) const;
    /// rad/s² to add. `pathRate` is how fast the direction of travel is turning.
    float YawAcceleration(const VehicleParameters& car, const Motion& motion, float pathRate) const;

private:
    bool ShouldStart(const VehicleParameters& car, const VehicleControls& controls,
                     const Motion& motion) const;
    void ChooseAngle(const VehicleParameters& car, float steer, const Motion& motion);
    bool ShouldEnd(float steer, const Motion& motion);
    /// From 0 to 1: how much the car is sliding, by intent or not.
    float Sliding(const Motion& motion) const;

    bool isDrifting = false;
    float engagement = 0;  ///< Follows `isDrifting`, from 0 to 1.
    float power = 0;       ///< Follows the throttle, and outlasts a short lift.
    float target = 0;      ///< The drift angle to hold.
    float targetRate = 0;  ///< rad/s.
    float lockSeconds = 0;
    float straightSeconds = 0;
};

}  // namespace Korvex
