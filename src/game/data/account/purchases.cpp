/*
 * Describes what the player can buy and writes confirmed purchases and credits into the progress.
 * A factory fixes price, currency and refusal code when the player asks, and packs the handover
 * into `grant`, a closure with its own copies that can run much later. `RecordPurchase` then sets
 * the balance, raises the spending counter, runs `grant` and finally the follow-up steps. Neither
 * it nor `RecordCredit` computes a balance: both take the new one from the caller.
 */
#include "game/data/account/purchases.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "game/data/rules/upgrades.h"

namespace game {
namespace {

// A row of the price list. `dailyTask` is the number of the mission that a sale counts for, or
// with `hasTaskPerPart` the first of a run with one number per part.
struct Customization {
    int price;
    int dailyTask;
    bool hasTaskPerPart;
};

/// By `CustomizeCategory`.
constexpr std::array<Customization, 5> kCustomizations{{
    {750, 6, true},
    {1000, 14, false},
    {450, 11, true},
    {100, 15, false},
    {250, 16, false},
}};

/// By `UserDataIndex`.
constexpr std::array kBalances{&PlayerData::bestScore, &PlayerData::gold, &PlayerData::diamond,
                               &PlayerData::trophy};

// Adds in 64 bits, where two ints cannot overflow, then clamps. With a 32-bit int, 2'147'483'600
// plus 100 ends at 2'147'483'647 instead of being undefined.
void Count(int& counter, int amount) {
    using Limits = std::numeric_limits<int>;
    counter = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{counter} + amount, Limits::min(), Limits::max()));
}

void SetBalance(AllGameData& data, UserDataIndex index, int value) {
    data.playerData.*kBalances.at(static_cast<std::size_t>(index)) = value;
}

// The grants below replace a car's whole record, name included, so a copy of another car must be
// turned away here, before there is a purchase to pay for.
void RequireCopyOf(const std::string& carName, const std::string& copyName) {
    if (copyName != carName) throw std::invalid_argument("the copy being edited is not that of " + carName);
}

}  // namespace

int Purchase::CustomizationPrice(CustomizeCategory category) {
    return kCustomizations.at(static_cast<std::size_t>(category)).price;
}

Purchase Purchase::OfCar(const CarData& car) {
    const bool forDiamonds = car.unlockedMode != 0;
    // Captures the name by value, because `car` may no longer exist when the grant runs.
    const auto grant = [name = car.name](AllGameData& data) {
        data.listSavedCarData.At(name).unlocked = true;
        Count(data.achievementData.carCount, 1);
    };
    return {.currency = forDiamonds ? UserDataIndex::DIAMOND : UserDataIndex::GOLD,
            .price = car.price,
            .grant = grant,
            .refusal = forDiamonds ? TransactionResultCode::OUT_OF_REACH : TransactionResultCode::REFUSED};
}

// The price comes from the level at the time of asking, while the grant raises whatever level is
// saved when it runs. Level 4 is still for sale and level 5 is sold out, as is a category for
// which `UpgradeLevel` gives nothing.
Purchase Purchase::OfUpgrade(const CarData& car, UpgradeCategory category) {
    return {.price = NextLevelPrice(car, category),
            .grant = [name = car.name,
                      category](AllGameData& data) { RaiseLevel(data.listSavedCarData.At(name), category); },
            .dailyTasks = {static_cast<int>(category)},
            .isSoldOut = UpgradeLevel(car, category).value_or(kMaxUpgradeLevel) >= kMaxUpgradeLevel};
}

Purchase Purchase::OfTuneup(const std::string& carName, const CarData& tuned, std::set<int> dailyTasks) {
    RequireCopyOf(carName, tuned.name);
    const auto grant = [carName, tuned](AllGameData& data) {
        // The copy may be older than an upgrade, a purchase or a score that was confirmed since.
        CarData& saved = data.listSavedCarData.At(carName);
        CarData result = tuned;
        result.unlocked = saved.unlocked;
        result.bestScore = saved.bestScore;
        CopyLevels(saved, result);
        saved = result;
    };
    return {.currency = UserDataIndex::DIAMOND,
            .price = kTuneupDiamonds,
            .grant = grant,
            .dailyTasks = std::move(dailyTasks)};
}

Purchase Purchase::OfLook(const std::string& carName, const CarSkinData& look, CustomizeCategory category,
                          int part) {
    RequireCopyOf(carName, look.name);
    const Customization& row = kCustomizations.at(static_cast<std::size_t>(category));
    // Paint with part 2 counts for task 6 + 2 = 8; a wheel counts for task 14 whatever its part.
    return {.price = row.price,
            .grant = [carName, look](AllGameData& data) { data.listSavedCarSkinData.At(carName) = look; },
            .dailyTasks = {row.dailyTask + (row.hasTaskPerPart ? part : 0)}};
}

Purchase Purchase::OfTrack(const MapData& track) {
    return {.price = track.price, .grant = [name = track.name](AllGameData& data) {
                data.listSavedMapData.At(name).unlocked = true;
            }};
}

// The follow-up steps come last because they may read the goods from the progress.
void RecordPurchase(AllGameData& data, const Purchase& purchase, int newBalance) {
    AchievementData& counters = data.achievementData;
    SetBalance(data, purchase.currency, newBalance);
    Count(purchase.currency == UserDataIndex::DIAMOND ? counters.diamondSpend : counters.goldSpend,
          purchase.price);
    purchase.grant(data);
    for (const auto& step : purchase.thenDo) step();
}

void RecordCredit(AllGameData& data, UserDataIndex index, int amount, int newBalance) {
    AchievementData& counters = data.achievementData;
    SetBalance(data, index, newBalance);
    switch (index) {
        case UserDataIndex::GOLD: return Count(counters.goldCollect, amount);
        case UserDataIndex::DIAMOND: return Count(counters.diamondCollect, amount);
        // Counts the award and not its size: a credit of 25 trophies adds 1.
        case UserDataIndex::TROPHY: return Count(counters.trophyCollect, 1);
        case UserDataIndex::BEST_SCORE: counters.bestScore = newBalance; return Count(counters.driftCount, 1);
    }
}

}  // namespace game
