#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/all_game_data.h"

namespace game {

inline constexpr int kTrackCount = 10;

/// The fixed facts of a track.
struct MapProperties {
    /// Throws `std::out_of_range` for an index that is no track's.
    static const MapProperties& Of(int mapIndex);

    /// From 1 to 5. A star takes more than its threshold.
    int Stars(int driftPoint) const;
    /// The thresholds under a title, as markup.
    std::string StarHelp(std::string_view title) const;

    std::array<int, 5> starCount;  ///< Drift points.
    float raceTime;                ///< Seconds.
    int raceLap;
    float raceFlagTime;  ///< Seconds that each flag adds.
    int raceFlag;
};

/// The career race scene of a track: "track_" and its index.
std::string CareerScene(int mapIndex);
/// The track whose career race scene this is, if it is one.
std::optional<int> CareerTrackOf(std::string_view sceneName);

// Tracks without a score add nothing to either total.
int TotalStars(const AllGameData& data);
int TotalScore(const AllGameData& data);

}  // namespace game
