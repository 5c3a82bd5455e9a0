#pragma once

namespace platform {

/// What the game tells the engine sound.
struct EngineControls {
    float revLimit = 7000;
    float revs = 0;       ///< Anything below idle sounds as idle.
    float maxSpeed = 50;  ///< Metres a second.
    float speed = 0;
    bool gasPedal = false;
    bool isShifting = false;
    bool isReversing = false;
};

/// Turns the controls, which jump from frame to frame, into how hard the engine works, which never jumps.
class EngineEffort {
public:
    void Follow(const EngineControls& controls, float idleRpm, float seconds);

    float rpm = 0;
    // Each from 0 to 1.
    float revShare = 0;  ///< From idle to the limit.
    float load = 0;      ///< It drops for a shift and at each cut of the limiter.
    float overrun = 0;   ///< Unburnt fuel in the exhaust, just after the load has dropped.
    float boost = 0;
    float blowOff = 0;
    float reverse = 0;
    float speedShare = 0;

private:
    float laggingRevs = 0;
    float limiterPhase = 0;
    float recentLoad = 0;
};

}  // namespace platform
