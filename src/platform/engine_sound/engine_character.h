#pragma once

#include <array>
#include <string>

#include "engine/core/data_node.h"
#include "platform/vehicle/engine_simulation.h"

namespace platform {

/// A note at which the silencer and the body ring. Written [hertz, q, gain].
struct Resonance {
    float hz = 100;
    float q = 1;
    float gain = 1;
};

/// What makes one kind of engine sound like itself: a file of assets/sound/engines.
struct EngineCharacter {
    Korvex::EngineSettings gearbox;  ///< Written as its own fields: `idleRpm` to `gears`.

    /// A letter for each firing in two turns of the crank: L or R for the pipe that it goes down.
    std::string firingOrder;
    std::array<float, 2> pipes{};  ///< Metres, left and right. The more they differ, the more it burbles.
    std::array<Resonance, 3> resonances;
    float pulse = 3;          ///< Milliseconds that a firing lasts under load; shorter is harder.
    float brightness = 3000;  ///< Hertz up to which the silencer is open, flat out.
    float level = 0;          ///< Decibels.

    // Each from 0 to 1.
    float unevenness = 0.2f;  ///< How far the cylinders differ: the growl under the firing note.
    float roughness = 0.1f;   ///< How far one firing differs from the next.
    float rasp = 0.3f;        ///< Turbulence in the exhaust.
    float intake = 0.3f;
    float crackle = 0.3f;  ///< Pops after the gas is lifted.
    float turbo = 0;       ///< Whistle and blow-off.
};

void Decode(const engine::DataNode& node, Resonance& resonance);
void Decode(const engine::DataNode& node, EngineCharacter& character);

}  // namespace platform
