#pragma once

#include "game/data/car_data.h"
#include "game/data/rules/rounding.h"

namespace game {

/// One of the five figures that the garage shows for a car.
struct CarStatistic {
    static CarStatistic Weight(const CarData& car) { return {car.mass, 2500}; }
    static CarStatistic TopSpeed(const CarData& car) { return {car.maxSpeedForward * 3.6f, 450}; }
    static CarStatistic Acceleration(const CarData& car) { return {car.maxDriveForce, 11000}; }
    static CarStatistic Handling(const CarData& car) { return {11000 - car.driveForceToMaxSlip, 11000}; }
    static CarStatistic Brake(const CarData& car) { return {car.maxBrakeForce, 12000}; }

    /// The share of its bar, or the whole number for its label.
    float Shown(bool isForSlider) const { return isForSlider ? quantity / fullBar : Round(quantity); }

    float quantity;
    float fullBar;
};

}  // namespace game
