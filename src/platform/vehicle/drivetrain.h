#pragma once

#include "platform/vehicle/vehicle_parameters.h"

// The engine and the brakes. Speeds are in m/s along the car, and negative backwards.
namespace Korvex {

/// N for the whole car; it fades to nothing at the top speed.
float DriveForce(const VehicleParameters& car, float throttle, float speed);

/// The slip that this force gives the driven wheels once they have broken loose.
float LooseWheelspin(const VehicleParameters& car, float driveForce);

/// The share of that which the car has when it pulls away.
float LaunchSpinShare(const VehicleParameters& car, float speed);

/// m/s² by which a car slows with no throttle: gently at speed, and firmly at a crawl so that it stops.
float EngineBraking(float speed);

/// The slip of a wheel that is locking, with its brake asking `gripShare` of its grip.
float BrakeLockSlip(const VehicleParameters& car, float gripShare, float speed);

float HandbrakeSlip(const VehicleParameters& car, float speed);

}  // namespace Korvex
