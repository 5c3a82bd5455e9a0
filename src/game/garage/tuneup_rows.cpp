/*
 * Holds the layout of the tune-up screen as data: a row ties a slider and its value label to a
 * slider index, a text format and a member pointer into `CarData`. `TuneupValueText` in the header
 * reads the field through that pointer and passes it to `FormatTuneupValue`, which turns the
 * stored number into the label's text. The values stay in the record's own units, and conversion
 * happens only for display. The array's length is fixed at 28, so a row left out would still
 * compile, as an empty one with a null field pointer at the end.
 */
#include "game/garage/tuneup_rows.h"

#include <fmt/format.h>

#include <cstdint>

#include "game/data/rules/rounding.h"

namespace game {
namespace {

using enum TuneupSliderIndex;
using enum TuneupFormat;

// An hour has 3600 seconds and a kilometre 1000 metres, hence 3.6.
constexpr float kMpsToKmh = 3.6f;
constexpr float kGripScale = 11000;  ///< The garage's handling statistic counts down from here.

// The cast to an integer makes fmt print digits alone, with no decimal point or exponent. Halves
// go to the even neighbour, so 2.5 gives "2" and 3.5 gives "4". The value must be finite and fit
// 64 bits, since the cast is undefined otherwise.
std::string Whole(float value) { return fmt::format("{}", static_cast<std::int64_t>(Round(value))); }

}  // namespace

// clang-format off
const std::array<TuneupRow, 28> kTuneupRows{{
    {"tuneup_com_position_slider", "tuneup_com_position_value", COM_POSITION, FIXED, &CarData::centerOfMassPosition},
    {"tuneup_com_height_slider", "tuneup_com_height_value", COM_HEIGHT, FIXED, &CarData::centerOfMassHeightOffset},
    {"tuneup_com_weight_slider", "tuneup_com_weight_value", WEIGHT, KILOGRAMS, &CarData::mass},
    {"tuneup_suspension_front_distance_slider", "tuneup_suspension_front_distance_value", FRONT_DISTANCE, FIXED, &CarData::suspensionFrontDistance},
    {"tuneup_suspension_front_spring_slider", "tuneup_suspension_front_spring_value", FRONT_SPRING, WHOLE, &CarData::suspensionFrontSpring},
    {"tuneup_suspension_front_damper_slider", "tuneup_suspension_front_damper_value", FRONT_DAMPER, WHOLE, &CarData::suspensionFrontDamper},
    {"tuneup_suspension_rear_distance_slider", "tuneup_suspension_rear_distance_value", REAR_DISTANCE, FIXED, &CarData::suspensionBackDistance},
    {"tuneup_suspension_rear_spring_slider", "tuneup_suspension_rear_spring_value", REAR_SPRING, WHOLE, &CarData::suspensionBackSpring},
    {"tuneup_suspension_rear_damper_slider", "tuneup_suspension_rear_damper_value", REAR_DAMPER, WHOLE, &CarData::suspensionBackDamper},
    {"tuneup_speed_forward_slider", "tuneup_speed_forward_value", SPEED_FORWARD, KMH, &CarData::maxSpeedForward},
    {"tuneup_speed_reverse_slider", "tuneup_speed_reverse_value", SPEED_REVERSE, KMH, &CarData::maxSpeedReverse},
    {"tuneup_acceleration_slider", "tuneup_acceleration_torque_value", ACCELERATION, NEWTONS, &CarData::maxDriveForce},
    {"tuneup_drift_maxdriveslip_slider", "tuneup_drift_maxdriveslip_value", DRIVE_SLIP, FIXED, &CarData::maxDriveSlip},
    {"tuneup_drift_driveforcetomaxslip_slider", "tuneup_drift_driveforcetomaxslip_value", DRIVE_FORCE_TO_MAX_SLIP, GRIP, &CarData::driveForceToMaxSlip},
    {"tuneup_brake_maxbrakeforce_slider", "tuneup_brake_maxbrakeforce_value", BRAKE_FORCE, NEWTONS, &CarData::maxBrakeForce},
    {"tuneup_brake_maxbrakeslip_slider", "tuneup_brake_maxbrakeslip_value", BRAKE_SLIP, FIXED, &CarData::maxBrakeSlip},
    {"tuneup_vehiclebalance_brake_slider", "tuneup_vehiclebalance_brake_value", BRAKE_BALANCE, FIXED, &CarData::brakeBalance},
    {"tuneup_vehiclebalance_tirefriction_slider", "tuneup_vehiclebalance_tirefriction_value", TIRE_FRICTION_BALANCE, FIXED, &CarData::tireFrictionBalance},
    {"tuneup_vehiclebalance_aerodynamic_slider", "tuneup_vehiclebalance_aerodynamic_value", AERO_BALANCE, FIXED, &CarData::aeroBalance},
    {"tuneup_vehiclebalance_handlingbias_slider", "tuneup_vehiclebalance_handlingbias_value", HANDLING_BIAS, FIXED, &CarData::handlingBias},
    {"tuneup_drivingaids_tcs_slider", "tuneup_drivingaids_tcs_value", TRACTION_CONTROL, FIXED, &CarData::tractionControlRatio},
    {"tuneup_drivingaids_abs_slider", "tuneup_drivingaids_abs_value", BRAKE_ASSIST, FIXED, &CarData::brakeAssistRatio},
    {"tuneup_drivingaids_esp_slider", "tuneup_drivingaids_esp_value", STEERING_LIMIT, FIXED, &CarData::steeringLimitRatio},
    {"tuneup_drivingaids_eps_slider", "tuneup_drivingaids_eps_value", STEERING_ASSIST, FIXED, &CarData::steeringAssistRatio},
    {"tuneup_tire_front_offset_slider", "tuneup_tire_front_offset_value", FRONT_OFFSET, FIXED, &CarData::tireFrontOffset},
    {"tuneup_tire_front_camber_slider", "tuneup_tire_front_camber_value", FRONT_CAMBER, DEGREES, &CarData::tireFrontCamber},
    {"tuneup_tire_rear_offset_slider", "tuneup_tire_rear_offset_value", REAR_OFFSET, FIXED, &CarData::tireRearOffset},
    {"tuneup_tire_rear_camber_slider", "tuneup_tire_rear_camber_value", REAR_CAMBER, DEGREES, &CarData::tireRearCamber},
}};
// clang-format on

std::string FormatTuneupValue(TuneupFormat format, float value) {
    switch (format) {
        // Has no unit, and pads to two decimals: 0.3 becomes "0.30".
        case FIXED: return fmt::format("{:.2f}", value);
        case WHOLE: return Whole(value);
        case KILOGRAMS: return Whole(value) + " Kg";
        // Converts before rounding, so that the rounding error is not multiplied: 10.3 m/s is
        // 37.08 and shows "37 Km/h", while rounding first would give 36.
        case KMH: return Whole(value * kMpsToKmh) + " Km/h";
        case NEWTONS: return Whole(value) + " N";
        // The label runs against the stored field: 4000 shows "7000 N" and 5000 shows "6000 N". A
        // field above 11000 would show a negative number.
        case GRIP: return Whole(kGripScale - value) + " N";
        case DEGREES: return fmt::format("{:.2f}°", value);
    }
    // Reached only by a value that is no enumerator, as each format returns above. With no default
    // case, a compiler that checks switches can point out a format added without its text.
    return {};
}

}  // namespace game
