#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/color.h"

// The texts of the heads-up display, which are built every frame and so take nothing slow.
namespace game::RaceText {

/// "00" minutes, "00" seconds, "000" milliseconds, from the cached tables; negative parts show as 0.
struct ClockText {
    std::string_view minutes, seconds, milliseconds;
};
ClockText Clock(float raceSeconds);

/// "12,345" for 12345.9.
std::string Thousands(float points);

/// One row of the race order: the name on the left and the score, in brackets, on the right.
std::string RankRow(std::string_view rankAndName, std::string_view score);

/// The points of the drift under way, red while the wall penalty runs.
std::string DriftPoints(float pending, bool isPenalty);
/// "x1", "x2", "x2.5".
std::string Factor(float factor);

/// The combo bar's fill: green when nearly full, through amber and orange, to red when nearly empty.
engine::Color ComboColor(float comboBar);

/// "087", or "R" in red for reverse; the empty text and "000" without a car.
std::string Gear(int gear);
std::string Speed(int gear, float metresPerSecond);

}  // namespace game::RaceText
