#include "game/data/rules/map_properties.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace game {
namespace {

constexpr std::array kShortCourse{0, 5'000, 15'000, 30'000, 50'000};
constexpr std::array kCircuit{0, 10'000, 30'000, 60'000, 100'000};
constexpr std::array kLongCourse{0, 20'000, 50'000, 90'000, 140'000};

constexpr std::array<MapProperties, kTrackCount> kTracks{{
    {kCircuit, 180, 2, 15, 12},
    {kCircuit, 180, 2, 15, 12},
    {kShortCourse, 140, 2, 15, 12},
    {kCircuit, 165, 2, 20, 12},
    {kCircuit, 210, 2, 25, 12},
    {kLongCourse, 170, 1, 20, 12},
    {kLongCourse, 170, 1, 20, 12},
    {kLongCourse, 165, 1, 20, 12},
    {kLongCourse, 150, 1, 15, 12},
    {kLongCourse, 150, 1, 15, 12},
}};

int BestScore(const AllGameData& data, int mapIndex) {
    const MapData* map = data.listSavedMapData.Find(MapName(mapIndex));
    return map ? std::max(map->bestScore, 0) : 0;
}

}  // namespace

std::string CareerScene(int mapIndex) { return fmt::format("track_{}", mapIndex); }

std::optional<int> CareerTrackOf(std::string_view sceneName) {
    for (int i = 0; i < kTrackCount; ++i) {
        if (sceneName == CareerScene(i)) return i;
    }
    return std::nullopt;
}

const MapProperties& MapProperties::Of(int mapIndex) { return kTracks.at(mapIndex); }

int MapProperties::Stars(int driftPoint) const {
    return 1 + static_cast<int>(std::count_if(starCount.begin() + 1, starCount.end(),
                                              [&](int threshold) { return driftPoint > threshold; }));
}

std::string MapProperties::StarHelp(std::string_view title) const {
    std::string text = fmt::format("{}<br>", title);
    for (std::size_t i = 0; i < starCount.size(); ++i) {
        text += fmt::format("<br>  <sprite=9 color=#FFE100>{} >= {} DP", i + 1, starCount[i]);
    }
    return text;
}

int TotalStars(const AllGameData& data) {
    int stars = 0;
    for (int i = 0; i < kTrackCount; ++i) {
        if (const int best = BestScore(data, i); best > 0) stars += kTracks[i].Stars(best);
    }
    return stars;
}

int TotalScore(const AllGameData& data) {
    std::int64_t total = 0;
    for (int i = 0; i < kTrackCount; ++i) total += BestScore(data, i);
    return static_cast<int>(std::min<std::int64_t>(total, kMaxBalance));
}

}  // namespace game
