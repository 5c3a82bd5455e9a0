/*
 * Drives the upgrades from one table, indexed by category, that holds the level field, the price
 * curve and the function that applies a new level. An index outside the table gives null, which
 * the public functions turn into an empty result, a price of 0 or no change. The applied values
 * come from the tune-up ranges, which depend on the levels, so a level has to rise before its
 * function runs.
 */
#include "game/data/rules/upgrades.h"

#include <algorithm>
#include <array>

#include "game/data/rules/rounding.h"
#include "game/data/rules/tuneup.h"

namespace game {
namespace {

using enum TuneupSliderIndex;

struct Upgrade {
    int CarData::*level;
    float basePrice;
    float priceExponent;
    void (*apply)(CarData&);
};

// `value()` throws `std::bad_optional_access` for a slider without a range, so pass only sliders
// that have one.
float Most(const CarData& car, TuneupSliderIndex slider) { return TuneupRange(car, slider).value().maximum; }
float Least(const CarData& car, TuneupSliderIndex slider) { return TuneupRange(car, slider).value().minimum; }

void ApplyEngine(CarData& car) {
    car.maxSpeedForward = Most(car, SPEED_FORWARD);
    car.maxSpeedReverse = Most(car, SPEED_REVERSE);
}

void ApplyBrake(CarData& car) {
    car.maxBrakeForce = Most(car, BRAKE_FORCE);
    car.maxBrakeSlip = Most(car, BRAKE_SLIP);
    car.maxHandbrakeSlip = Most(car, HANDBRAKE_SLIP);
}

/// By `UpgradeCategory`.
constexpr std::array<Upgrade, 6> kUpgrades{{
    {&CarData::engineLevel, 750, 1.75f, ApplyEngine},
    {&CarData::accelerationLevel, 500, 1.75f,
     [](CarData& car) { car.maxDriveForce = Most(car, ACCELERATION); }},
    {&CarData::suspensionLevel, 300, 1.5f, [](CarData&) {}},  // It only widens ranges.
    {&CarData::handlingLevel, 400, 1.7f,
     [](CarData& car) { car.driveForceToMaxSlip = -Most(car, DRIVE_FORCE_TO_MAX_SLIP); }},
    {&CarData::chassisLevel, 300, 1.65f, [](CarData& car) { car.mass = Least(car, WEIGHT); }},
    {&CarData::brakeLevel, 250, 1.5f, ApplyBrake},
}};

const Upgrade* FindUpgrade(UpgradeCategory category) {
    // A negative value would wrap to a huge index, so the one comparison rejects both ends.
    const auto index = static_cast<std::size_t>(category);
    return index < kUpgrades.size() ? &kUpgrades[index] : nullptr;
}

}  // namespace

std::optional<int> UpgradeLevel(const CarData& car, UpgradeCategory category) {
    const Upgrade* upgrade = FindUpgrade(category);
    return upgrade ? std::optional(car.*upgrade->level) : std::nullopt;
}

int NextLevelPrice(const CarData& car, UpgradeCategory category) {
    const Upgrade* upgrade = FindUpgrade(category);
    if (!upgrade) return 0;
    // Raising the engine from level 1 to 2 gives 750 * 2^1.75, about 2522.7, which is floored to
    // 2522, divided to 25.22, rounded to 25 and sold for 2500.
    const auto next = static_cast<float>(std::min(car.*upgrade->level + 1, kMaxUpgradeLevel));
    return static_cast<int>(
               Round(std::floor(upgrade->basePrice * std::pow(next, upgrade->priceExponent)) / 100)) *
           100;
}

void RaiseLevel(CarData& car, UpgradeCategory category) {
    const Upgrade* upgrade = FindUpgrade(category);
    if (!upgrade || car.*upgrade->level >= kMaxUpgradeLevel) return;
    ++(car.*upgrade->level);
    upgrade->apply(car);
}

// The values that the levels brought are not copied, and no `apply` runs.
void CopyLevels(const CarData& from, CarData& to) {
    for (const Upgrade& upgrade : kUpgrades) to.*upgrade.level = from.*upgrade.level;
}

}  // namespace game
