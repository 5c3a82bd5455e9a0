#pragma once

#include <array>

#include "engine/physics/physics.h"
#include "platform/vehicle/drift_assist.h"
#include "platform/vehicle/wheel.h"

namespace Korvex {

inline constexpr std::size_t kWheelCount = 4;

/// Front left, front right, rear left, rear right.
using WheelSet = std::array<Wheel*, kWheelCount>;

constexpr bool IsFrontWheel(std::size_t index) { return index < 2; }
constexpr bool IsLeftWheel(std::size_t index) { return index % 2 == 0; }

/// The parts of a car that one physics step works on.
struct Chassis {
    const VehicleParameters& car;
    engine::RigidBody& body;
    WheelSet wheels;
};

/// Drives a rigid body as a car on four rays: springs, tyres, air and the drift assist.
class VehicleDynamics {
public:
    /// Adds one physics step's forces to the body, and updates the wheels. The controls must be within range.
    void Step(const Chassis& chassis, const VehicleControls& controls, engine::Physics& physics);

    const Motion& GetMotion() const { return motion; }

private:
    struct Frame;

    static Frame Balance(const Chassis& chassis);
    static void FindGround(const Chassis& chassis, const Frame& frame, engine::Physics& physics);
    static void ApplyAir(const Chassis& chassis, const Frame& frame);
    void Measure(const Chassis& chassis, const Frame& frame);
    /// Returns the tyre's force.
    engine::Vec3 ApplyWheel(const Chassis& chassis, const Frame& frame, const VehicleControls& controls,
                            std::size_t index) const;
    TireDemand Demand(const Chassis& chassis, const VehicleControls& controls, std::size_t index,
                      float restLoad) const;
    void ApplyAssists(const Chassis& chassis, const Frame& frame, engine::Vec3 tireForce) const;

    DriftAssist assist;
    Motion motion;
    float driveForce = 0;
    float wheelspin = 0;
};

}  // namespace Korvex
