#pragma once

#include <optional>

// When a race's countdown begins and from what.
namespace game::RaceStart {

inline constexpr float kCountdownSeconds = 5;
inline constexpr float kLongestWait = 5;  ///< For players who never report loaded.

/// On the host: everybody has loaded, or the wait is over.
bool ShouldStart(float waitedSeconds, int loadedPlayers, int players);

/// Whole seconds to count down from. Online, `now` is the shared clock at receipt, and a start time already
/// passed gives 0; alone, the start time is the count itself.
double CountdownFrom(double startTime, std::optional<double> now);

}  // namespace game::RaceStart
