#pragma once

namespace Korvex {

/// The engine and gearbox that are heard and shown. They follow the wheels, and never drive them.
struct EngineSettings {
    float idleRpm = 900;
    float maxRpm = 7000;
    float gearUpRpm = 6600;    ///< Where the next gear is taken.
    float gearDownRpm = 3800;  ///< Where that gear begins.
    int gears = 5;
    float gearUpRate = 12;  ///< How quickly the revs settle after an up-shift, 1/s.
    float gearDownRate = 9;
    float wheelsToEngineRatio = 13;
    float maxWheelRpmChange = 400;  ///< A second. It keeps a locked or spinning wheel from jerking the revs.

    /// Sets the ratio so that the top gear reaches `gearUpRpm` at that speed (m/s) on such wheels (m).
    void GearFor(float topSpeed, float wheelRadius);
};

/// Works out a gear and revs from the speed of the driven wheels.
class EngineSimulation {
public:
    /// `wheelSpeed` is in rad/s. While `isHeating`, `gas` (0..1) revs the engine with the car standing.
    void Step(const EngineSettings& settings, float wheelSpeed, bool isHeating, float gas, float seconds);

    /// -1 in reverse, 0 standing, 1 and above going forwards.
    int Gear() const { return gear; }
    float Rpm() const { return rpm; }
    /// The revs of the heating engine: 0 until the gas is first pressed.
    float HeatRpm() const { return heatRPM; }

private:
    void Heat(const EngineSettings& settings, bool isHeating, float gas, float seconds);

    float heatRPM = 0;
    float wheelRpm = 0;
    float rpm = 0;
    int gear = 0;
    bool shiftedDown = false;  ///< At the latest shift.
};

}  // namespace Korvex
