#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/world.h"

namespace playtest {

/// Whether `ReadCar` knows that property.
bool IsCarProperty(std::string_view property);

/// What the player's car in the scene shows of a property, read from the parts that the player sees and
/// drives rather than from the saved records:
///
/// - `model`: the car's name;
/// - `top_speed`, `centre_height`, `grip_balance`, `steering_limit`: its physics, as the controller drives
/// it;
/// - `paint`: the body's colour, as RRGGBBAA;
/// - `rim`: the design of its rims, and `rim_size` their diameter in inches;
/// - `neon`: "off", or the underglow's colour;
/// - `spoiler`: the design shown, or "none";
/// - `decal`: "blank", "one side" or "mirrored", by where its paint lands on the body;
/// - `livery`: the name of the picture in `pictures` that the body wears, "none", or "another picture".
///
/// An empty text means that there is no car, or no such property.
std::string ReadCar(const engine::World& world, std::string_view property,
                    const std::filesystem::path& pictures);

/// Whether the shown text is the one expected: numbers to within 0.005, anything else exactly.
bool CarValueMatches(std::string_view shown, std::string_view expected);

}  // namespace playtest
