/*
 * Checks the rules for upgrades, tuning, skins and tracks on small hand-made records, then holds
 * the shipped JSON tables against the same rules. The tests share no state: each builds its own
 * records or loads them through `Table`, and `Raised` brings a car to the wanted level. The
 * expected numbers are written out in the tests, so a change to a price, range or threshold has to
 * be made here too.
 */
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "game/data/record_json.h"
#include "game/data/rules/car_statistics.h"
#include "game/data/rules/map_properties.h"
#include "game/data/rules/skin_edits.h"
#include "game/data/rules/tuneup.h"
#include "game/data/rules/upgrades.h"
#include "game/shell/car_names.h"
#include "game/shell/json_helper.h"

namespace game {
namespace {

using enum CustomizeCategory;
using enum TuneupSliderIndex;

// Fixes the row order of the price table in the first test, which is read with the same index.
constexpr std::array kCategories{UpgradeCategory::ENGINE,     UpgradeCategory::ACCELERATION,
                                 UpgradeCategory::SUSPENSION, UpgradeCategory::HANDLING,
                                 UpgradeCategory::CHASSIS,    UpgradeCategory::BRAKE};

// When the asset cannot be read, `value()` throws, so the test stops there instead of going on
// with an empty table.
template <class Record>
std::vector<Record> Table(const std::string& name) {
    return JsonHelper::FromJson<Record>(engine::Assets().Read("Datas/" + name + ".json").value());
}

// Works on its own copy, so one base car can serve several checks.
CarData Raised(CarData car, UpgradeCategory category, int levels) {
    for (int i = 0; i < levels; ++i) RaiseLevel(car, category);
    return car;
}

// Rows are categories and columns are the level a car has before the purchase. The last two
// columns agree because level 5 is the top: ENGINE costs 12500 at level 4 and is still quoted at
// 12500 at level 5.
TEST(Upgrades, PricesFollowTheirCurvesWithHalvesToEven) {
    const std::array<std::array<int, 6>, 6> prices{{{800, 2500, 5100, 8500, 12500, 12500},
                                                    {500, 1700, 3400, 5700, 8400, 8400},
                                                    {300, 800, 1600, 2400, 3400, 3400},
                                                    {400, 1300, 2600, 4200, 6200, 6200},
                                                    {300, 900, 1800, 3000, 4300, 4300},
                                                    {200, 700, 1300, 2000, 2800, 2800}}};
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        for (int level = 0; level <= 5; ++level) {
            EXPECT_EQ(NextLevelPrice(Raised({}, kCategories[i], level), kCategories[i]), prices[i][level]);
        }
    }
    // A value outside the six categories is priced at 0 and must not index past a table.
    EXPECT_EQ(NextLevelPrice({}, static_cast<UpgradeCategory>(6)), 0);
}

TEST(Upgrades, ALevelSetsItsOwnValuesFromTheBasesAndNothingElse) {
    // The current mass and top speed are 1, far from their `def` bases. A rule that built on the
    // current value instead of the base would therefore give a visibly different result.
    const CarData base{.mass = 1,
                       .maxSpeedForward = 1,
                       .defMaxSpeedForward = 50,
                       .defMaxDriveForce = 6000,
                       .defDriveForceToMaxSlip = 7000,
                       .defMass = 1300,
                       .defMaxBrakeForce = 5000,
                       .defMaxBrakeSlip = 3,
                       .defMaxHandbrakeSlip = 10};
    // `change` lists the only fields that may differ from the base. Comparing the JSON forms
    // covers the other fields as well and lets a failure print them by name.
    const auto check = [&](UpgradeCategory category, int levels, void (*change)(CarData&)) {
        CarData expected = base;
        change(expected);
        EXPECT_EQ(nlohmann::json(Raised(base, category, levels)), nlohmann::json(expected));
    };
    // From the base of 50, level 4 gives 58 forward. Reverse is a third of that, 19.333, kept to
    // two decimals as 19.33.
    check(UpgradeCategory::ENGINE, 4,
          [](CarData& c) { c.engineLevel = 4, c.maxSpeedForward = 58, c.maxSpeedReverse = 19.33f; });
    check(UpgradeCategory::ACCELERATION, 2,
          [](CarData& c) { c.accelerationLevel = 2, c.maxDriveForce = 6325; });
    // Nine raises stop at level 5. The car's spring and damper values stay as they were, since
    // this category acts on the slider ranges instead.
    check(UpgradeCategory::SUSPENSION, 9, [](CarData& c) { c.suspensionLevel = 5; });
    check(UpgradeCategory::HANDLING, 3,
          [](CarData& c) { c.handlingLevel = 3, c.driveForceToMaxSlip = 6100; });
    check(UpgradeCategory::CHASSIS, 3, [](CarData& c) { c.chassisLevel = 3, c.mass = 1210; });
    check(UpgradeCategory::BRAKE, 2, [](CarData& c) {
        c.brakeLevel = 2, c.maxBrakeForce = 5325, c.maxBrakeSlip = 5, c.maxHandbrakeSlip = 12;
    });
}

TEST(Tuneup, RangesWidenWithTheSuspension) {
    // The first tuple fixes the element type, to which the braced lists after it are converted. At
    // level 5 the upper ends of the spring and damper ranges are the car's own defaults, 35000 and
    // 3500.
    const CarData car =
        Raised({.defSuspensionSpring = 35000, .defSuspensionDamper = 3500}, UpgradeCategory::SUSPENSION, 5);
    for (const auto& [slider, minimum, maximum] : {std::tuple{FRONT_OFFSET, -0.1f, 0.1f},
                                                   {REAR_CAMBER, 0, 20},
                                                   {REAR_DISTANCE, 0.1f, 0.3f},
                                                   {FRONT_SPRING, 10855, 35000},
                                                   {REAR_DAMPER, 1085, 3500}}) {
        EXPECT_FLOAT_EQ(TuneupRange(car, slider)->minimum, minimum);
        EXPECT_FLOAT_EQ(TuneupRange(car, slider)->maximum, maximum);
    }
    // A slider that is still closed has a default range, while a slider that does not exist has
    // none at all. Callers can tell the two apart.
    EXPECT_EQ(TuneupRange({}, FRONT_CAMBER), SliderRange{});
    EXPECT_EQ(TuneupRange(car, static_cast<TuneupSliderIndex>(-1)), std::nullopt);
}

TEST(Tuneup, EachSliderHasAValueOfItsOwn) {
    CarData car;
    // Each slider gets a different number, so two sliders that wrote to one field would show up
    // when the values are read back.
    for (int i = 0; i < kTuneupSliderCount; ++i) Tune(car, static_cast<TuneupSliderIndex>(i), -100.0f - i);
    for (int i = 0; i < kTuneupSliderCount; ++i) {
        const auto slider = static_cast<TuneupSliderIndex>(i);
        // The handbrake slip is the exception: its range reports the value set through the brake
        // slip.
        const int setBy = slider == HANDBRAKE_SLIP ? static_cast<int>(BRAKE_SLIP) : i;
        EXPECT_EQ(TuneupRange(car, slider)->value, -100.0f - setBy);
    }
    // The field holds the negative of its slider: the slider set to -113 leaves 113 here.
    EXPECT_EQ(car.driveForceToMaxSlip, 113);
    EXPECT_EQ(Tune(car, WEIGHT, 0), std::nullopt);
    EXPECT_EQ(Tune(car, REAR_CAMBER, 0), 19);
}

TEST(SkinEdits, WriteOnlyTheFieldThatIsMeant) {
    CarSkinData skin;
    // None of these three calls has a field to write: a paint slot that does not exist, a colour
    // for the decals, and a value for a decal slot. Each must leave the record untouched.
    SetSkinColor(skin, PAINT, 7, "unused");
    SetSkinColor(skin, SKIN, 0, "unused");
    SetSkinValue(skin, SKIN, SKIN_DECAL_SLOT, 4);
    EXPECT_EQ(skin, CarSkinData{});

    SetSkinColor(skin, PAINT, PAINT_CALIPER, "11223344");
    // Neon and spoiler have a single field, so the slot number passed for them does not matter.
    SetSkinColor(skin, NEON, 9, "55667788");
    // Design numbers are cut to whole numbers, not rounded: 12.9 selects 12.
    SetSkinValue(skin, WHEEL, WHEEL_RIM_TYPE, 12.9f);
    SetSkinValue(skin, SPOILER, 3, 21);
    EXPECT_EQ(
        skin,
        (CarSkinData{
            .caliperColor = "11223344", .wheelRimIndex = 12, .neonColor = "55667788", .spoilerIndex = 21}));

    // A larger rim leaves less tyre, so setting the diameter also sets the tyre height, to 0.083
    // at 18.5.
    SetSkinValue(skin, WHEEL, WHEEL_RIM_DIAMETER, 18.5f);
    EXPECT_FLOAT_EQ(skin.wheelTireHeight, 0.083f);
    EXPECT_EQ(SkinRange(skin, WHEEL, WHEEL_RIM_DIAMETER), (SliderRange{15, 22, 18.5f}));
}

TEST(Tracks, AStarTakesMoreThanItsThresholdAndUnracedTracksCountNothing) {
    // Thresholds must be exceeded, not just reached: on track 0, 10000 points give one star and
    // 10001 give two. Thresholds differ by track, as 5001 points already give two stars on track
    // 2.
    for (const auto& [track, points, stars] :
         {std::array{0, 0, 1}, {0, 10000, 1}, {0, 10001, 2}, {0, 100001, 5}, {2, 5001, 2}, {9, 140000, 4}}) {
        EXPECT_EQ(MapProperties::Of(track).Stars(points), stars) << points;
    }
    AllGameData data;
    // The table's size before each insertion is the next track number, so the four scores go to
    // tracks 0 to 3. Scores of 0 and -5 add neither stars nor points, although `Stars(0)` alone is
    // 1: the sum is 12000 + 30001 = 42001.
    for (const int best : {0, 12000, 30001, -5})
        data.listSavedMapData.Add(MapName(data.listSavedMapData.size()), {.bestScore = best});
    EXPECT_EQ(TotalStars(data), 6);
    EXPECT_EQ(TotalScore(data), 42001);
}

TEST(Tracks, EachHasACareerSceneAndOnlyThoseScenesNameATrack) {
    for (int i = 0; i < kTrackCount; ++i) EXPECT_EQ(CareerTrackOf(CareerScene(i)), i);
    EXPECT_EQ(CareerScene(3), "track_3");
    // Only the exact spelling that `CareerScene` produces is accepted. So "track_03" names no
    // track although its digits read as 3, and "track_10" is one past the last track.
    for (const char* other : {"track_10", "track_-1", "track_", "Track01", "MainMenuScene", "track_03"}) {
        EXPECT_EQ(CareerTrackOf(other), std::nullopt) << other;
    }
}

TEST(ShippedTables, HoldEveryCarAndTrackWithOnlyTheFirstOwned) {
    const auto cars = Table<CarData>("CarData");
    const auto skins = Table<CarSkinData>("CarSkinData");
    const auto tracks = Table<MapData>("MapData");
    // These are assertions because the loops below use one index for several tables and would read
    // past the end of a shorter one.
    ASSERT_EQ(cars.size(), Helper::CarNames.size());
    ASSERT_EQ(skins.size(), cars.size());
    ASSERT_EQ(tracks.size(), kTrackCount);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(cars[i].name, Helper::CarNames[i]);
        EXPECT_EQ(skins[i].name, Helper::CarNames[i]);
        EXPECT_EQ(cars[i].unlocked, i == 0);
    }
    for (int i = 0; i < kTrackCount; ++i) {
        EXPECT_EQ(tracks[i].name, MapName(i));
        EXPECT_EQ(tracks[i].unlocked, i == 0);
    }
}

TEST(ShippedTables, EveryValueLiesInItsRangeAndOnItsBarAtEveryLevel) {
    for (CarData car : Table<CarData>("CarData")) {
        // The first pass checks the car as shipped. The raise at the end of each pass prepares the
        // next level, so the limits are checked with all six categories raised together.
        for (int level = 0; level <= kMaxUpgradeLevel; ++level) {
            SCOPED_TRACE(car.name + " at level " + std::to_string(level));
            for (int i = 0; i < kTuneupSliderCount; ++i) {
                const SliderRange range = TuneupRange(car, static_cast<TuneupSliderIndex>(i)).value();
                EXPECT_LE(range.minimum, range.value) << i;
                EXPECT_LE(range.value, range.maximum) << i;
            }
            // For these sliders even the lowest setting must stay above zero, which the
            // comparisons above do not demand.
            for (const auto slider : {WEIGHT, FRONT_SPRING, FRONT_DAMPER})
                EXPECT_GT(TuneupRange(car, slider)->minimum, 0);
            for (const auto statistic :
                 {CarStatistic::Weight, CarStatistic::TopSpeed, CarStatistic::Acceleration,
                  CarStatistic::Handling, CarStatistic::Brake}) {
                // A statistic above 1 would run past the end of its bar.
                EXPECT_LE(statistic(car).Shown(true), 1);
            }
            for (const UpgradeCategory category : kCategories) RaiseLevel(car, category);
        }
    }
}

}  // namespace
}  // namespace game
