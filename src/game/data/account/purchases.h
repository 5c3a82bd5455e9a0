#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/data/account/account_protocol.h"
#include "game/data/all_game_data.h"

namespace game {

/// How a purchase ended.
enum class TransactionResultCode : char {
    DONE = '0',
    REFUSED = '1',  ///< The balance is too low, or the server did not confirm.
    NO_CONNECTION = '2',
    NOT_SIGNED_IN = '3',
    OUT_OF_REACH = '4',  ///< A diamond-priced car refused, or an upgrade that is at its top level.
};

/// Something to buy, as it stood when the player asked for it.
struct Purchase {
    static constexpr int kTuneupDiamonds = 5;
    /// In gold.
    static int CustomizationPrice(CustomizeCategory category);

    static Purchase OfCar(const CarData& car);
    static Purchase OfUpgrade(const CarData& car, UpgradeCategory category);
    /// These two throw `std::invalid_argument` for another car's copy.
    static Purchase OfTuneup(const std::string& carName, const CarData& tuned, std::set<int> dailyTasks);
    static Purchase OfLook(const std::string& carName, const CarSkinData& look, CustomizeCategory category,
                           int part);
    static Purchase OfTrack(const MapData& track);

    UserDataIndex currency = UserDataIndex::GOLD;
    int price = 0;
    /// Hands over the goods. It touches nothing but `data`, so it can also show progress still to come.
    std::function<void(AllGameData&)> grant;
    /// What else a confirmed purchase does, once its goods are in the progress.
    std::vector<std::function<void()>> thenDo;
    std::set<int> dailyTasks;
    bool isSoldOut = false;
    TransactionResultCode refusal = TransactionResultCode::REFUSED;
};

// What a confirmed transaction does to the progress. The lifetime counters stop at their limit.
void RecordPurchase(AllGameData& data, const Purchase& purchase, int newBalance);
/// `amount` is what was added; it has no meaning for the best score.
void RecordCredit(AllGameData& data, UserDataIndex index, int amount, int newBalance);

}  // namespace game
