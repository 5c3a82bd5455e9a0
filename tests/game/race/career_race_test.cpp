// Every career race, start to finish, in the first car as a newcomer gets it, driven with on/off keys and a
// person's reaction time: each course can be completed in time, and a lap race is worth two stars or more. A
// player who drives for points reaches five stars on every track in that same car, and scores more again in
// the top car, fully upgraded.
#include <gmock/gmock.h>

#include <cmath>

#include "game/data/data_manager.h"
#include "game/data/rules/map_properties.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"
#include "game/shell/car_names.h"
#include "platform/storage/preferences.h"
#include "support/autopilot_race.h"
#include "support/test_car.h"

namespace game {
namespace {

constexpr int kTopCar = static_cast<int>(Helper::CarNames.size()) - 1;

struct CareerRace {
    int track;
    MapMode mode;
};

class EveryCareerRace : public testing::TestWithParam<CareerRace> {};

/// Prints a line of the table of results, and answers the stars.
int Report(test::AutopilotRace& race, double start, int track, MapMode mode, std::string_view driver) {
    const CarController& car = race.Car();
    const int total = static_cast<int>(std::floor(car.Score().total));
    const int stars = MapProperties::Of(track).Stars(total);
    std::cout << fmt::format(
        "track {} {} {}: {:.0f} s, {} DP ({} speed, {} angle, {} edge), {} stars, {} gold\n", track,
        mode == MapMode::TIME_LAP ? "laps" : "flags", driver, race.game.World().Time().now - start, total,
        std::floor(car.Score().speed), std::floor(car.Score().angle), std::floor(car.Score().edge), stars,
        car.Gold().earnings);
    return stars;
}

TEST_P(EveryCareerRace, IsCompletedInTimeByTheAutopilotInTheFirstCar) {
    const auto [track, mode] = GetParam();
    const MapProperties& table = MapProperties::Of(track);
    // The clock can hold no more than this: the race ends on it at the latest.
    const float longest = mode == MapMode::TIME_LAP
                              ? table.raceTime
                              : table.raceFlagTime * static_cast<float>(table.raceFlag + 1);
    test::AutopilotRace race(track, mode);
    const double start = race.game.World().Time().now;
    ASSERT_TRUE(race.DriveToTheEnd(longest + 5)) << "the race never ended";

    const int stars = Report(race, start, track, mode, "newcomer");
    const CarController& car = race.Car();
    EXPECT_TRUE(car.IsMissionSuccess()) << "the clock ran out at " << car.lapCount << " of " << car.lapTotal;
    EXPECT_EQ(car.lapCount, car.lapTotal);
    if (mode == MapMode::TIME_LAP) {
        EXPECT_GE(stars, 2) << std::floor(car.Score().total) << " DP";
    }
}

class FiveStarRace : public testing::TestWithParam<int> {};

// One unbroken drift from the start to the line, as slowly as the clock allows because the multiplier grows
// with time, and with the tail out over the kerb where the wall is near enough to pay for it. A touch of the
// wall loses the whole drift, so the player tries again, with the tail a little further in.
TEST_P(FiveStarRace, IsWithinReachOfThePlayerWhoDrivesForPointsInTheFirstCar) {
    const int track = GetParam();
    int best = 0;
    for (const float margin : {-0.6f, -0.4f, 0.0f}) {
        test::AutopilotRace race(track, MapMode::TIME_LAP);
        race.hugging = playtest::Hugging{.margin = margin};
        const double start = race.game.World().Time().now;
        ASSERT_TRUE(race.DriveToTheEndUsingTheClock(6)) << "the race never ended";
        EXPECT_TRUE(race.Car().IsMissionSuccess());
        best = std::max(
            best, Report(race, start, track, MapMode::TIME_LAP, fmt::format("for points, {} m", margin)));
        if (best == 5) break;
    }
    EXPECT_EQ(best, 5);
}

INSTANTIATE_TEST_SUITE_P(Career, FiveStarRace, testing::Range(0, kTrackCount),
                         [](const auto& info) { return fmt::format("track_{}", info.param); });

/// A careful driver for points, the same in each car.
int CarefulScore(int track, int car) {
    test::AutopilotRace race(track, MapMode::TIME_LAP, [car](test::TestGame& game) {
        DataManager& data = *DataManager::Instance();
        AllGameData progress = data.GetAllGameData();
        const std::string name(Helper::CarNames.at(static_cast<std::size_t>(car)));
        CarData& chosen = progress.listSavedCarData.At(name);
        chosen.unlocked = true;
        if (car != 0) chosen = test::FullyUpgraded(chosen);
        data.SetAllGameData(std::move(progress));
        game.App().Service<platform::Preferences>().SetInt("car_index_selected", car);
    });
    race.hugging = playtest::Hugging{.margin = -0.4f, .fromTheMiddle = true};
    const double start = race.game.World().Time().now;
    EXPECT_TRUE(race.DriveToTheEndUsingTheClock(6)) << "the race never ended";
    EXPECT_TRUE(race.Car().IsMissionSuccess());
    Report(race, start, track, MapMode::TIME_LAP, fmt::format("car {}, careful", car));
    return static_cast<int>(std::floor(race.Car().Score().total));
}

class TopCarRace : public testing::TestWithParam<int> {};

// Driven the same way, the fully upgraded top car holds more angle and can be placed nearer the wall.
TEST_P(TopCarRace, IsWorthMoreFullyUpgradedThanTheFirstCar) {
    const int track = GetParam();
    EXPECT_GT(CarefulScore(track, kTopCar), CarefulScore(track, 0));
}

INSTANTIATE_TEST_SUITE_P(Career, TopCarRace, testing::Values(0, 5, 9),
                         [](const auto& info) { return fmt::format("track_{}", info.param); });

std::vector<CareerRace> AllCareerRaces() {
    std::vector<CareerRace> races;
    for (int track = 0; track < kTrackCount; ++track) {
        for (const MapMode mode : {MapMode::TIME_LAP, MapMode::CAPTURE_FLAG}) races.push_back({track, mode});
    }
    return races;
}

INSTANTIATE_TEST_SUITE_P(Career, EveryCareerRace, testing::ValuesIn(AllCareerRaces()), [](const auto& info) {
    return fmt::format("track_{}_{}", info.param.track,
                       info.param.mode == MapMode::TIME_LAP ? "laps" : "flags");
});

}  // namespace
}  // namespace game
