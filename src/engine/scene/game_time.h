#pragma once

#include <cstdint>

namespace engine {

inline constexpr float kPhysicsStep = 0.02f;  ///< Seconds.

struct GameTime {
    double now = 0;          ///< Seconds since the world began.
    float frameSeconds = 0;  ///< The length of this frame.
    std::uint64_t frame = 0;
    std::uint64_t physicsStep = 0;
    float physicsBlend = 0;  ///< How far this frame lies between the last two physics steps, from 0 to 1.
};

}  // namespace engine
