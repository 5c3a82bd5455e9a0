/*
 * Carries out purchases and credits as transactions with the account server. The public methods
 * describe what is wanted, Buy and Credit pass it to Detach, and Detach runs RunPurchase or
 * RunCredit on this manager so that the work does not depend on the caller. There, decide turns
 * the balance it is given into the new one, commit books the result in allGameData and saves, and
 * the callback hears the outcome last. A purchase is turned away while another runs; credits have
 * no such limit.
 */
#include <cstdint>

#include "engine/core/scope_exit.h"
#include "game/data/data_manager.h"

namespace game {
namespace {

using Code = TransactionResultCode;
using Outcome = ServerTransaction::Outcome;

// A declined purchase has two possible causes: sold-out goods give OUT_OF_REACH, and too low a
// balance gives the purchase's own refusal code. Outcomes not named here end in that refusal too.
Code ResultOf(const Purchase& purchase, Outcome outcome) {
    if (outcome == Outcome::STORED) return Code::DONE;
    if (outcome == Outcome::UNREACHABLE) return Code::NO_CONNECTION;
    return outcome == Outcome::DECLINED && purchase.isSoldOut ? Code::OUT_OF_REACH : purchase.refusal;
}

/// Adds a step that runs when the goods are handed over.
void AlsoGrant(Purchase& purchase, std::function<void()> step) { purchase.thenDo.push_back(std::move(step)); }

}  // namespace

Routine DataManager::BuyCar(std::string_view carName, PurchaseCallback callback) {
    // The record is looked up before this returns, so the view in carName need not outlive the
    // call.
    return Buy(Purchase::OfCar(GetCarData(carName)), std::move(callback));
}

Routine DataManager::UpgradeCar(std::string_view carName, UpgradeCategory index, PurchaseCallback callback) {
    return Buy(Purchase::OfUpgrade(GetCarData(carName), index), std::move(callback));
}

Routine DataManager::ApplyTuneupCarConfig(const std::string& carName, PurchaseCallback callback) {
    Purchase purchase = Purchase::OfTuneup(carName, carData, tuneUpList);
    // Groups that are first edited while the server answers count towards the next tune-up.
    AlsoGrant(purchase, [this, paid = tuneUpList] {
        // With tasks 1 and 2 paid for and 3 added meanwhile, 3 is left. This is a thenDo step and
        // not part of grant, because ToCome also runs grant, on a mere preview before the server
        // has confirmed.
        std::erase_if(tuneUpList, [&](int task) { return paid.contains(task); });
    });
    return Buy(std::move(purchase), std::move(callback));
}

Routine DataManager::ApplyCarSkinData(const std::string& carName, CustomizeCategory index, int subIndex,
                                      PurchaseCallback callback) {
    Purchase purchase = Purchase::OfLook(carName, carSkinData, index, subIndex);
    // CaptureDecal is called now, at the time of asking; the step it returns waits until the goods
    // are handed over.
    if (index == CustomizeCategory::SKIN && garage) AlsoGrant(purchase, garage->CaptureDecal());
    return Buy(std::move(purchase), std::move(callback));
}

Routine DataManager::BuyTrack(int index, PurchaseCallback callback) {
    return Buy(Purchase::OfTrack(GetMapData(index)), std::move(callback));
}

Routine DataManager::CalcPlayerGold(int value, CreditCallback callback) {
    return Credit(UserDataIndex::GOLD, value, std::move(callback));
}

Routine DataManager::CalcPlayerDiamond(int value, CreditCallback callback) {
    return Credit(UserDataIndex::DIAMOND, value, std::move(callback));
}

Routine DataManager::CalcPlayerTrophy(int value, CreditCallback callback) {
    return Credit(UserDataIndex::TROPHY, value, std::move(callback));
}

Routine DataManager::CalcPlayerBestScore(int value, std::string mapName, std::string carName,
                                         CreditCallback callback) {
    // Both lookups come before the first write, so an unknown track or car throws with nothing
    // changed.
    int& trackBest = allGameData.listSavedMapData.At(mapName).bestScore;
    float& carBest = allGameData.listSavedCarData.At(carName).bestScore;
    trackBest = std::max(trackBest, value);
    carBest = std::max(carBest, static_cast<float>(value));
    hasUnsavedBests = true;
    // The amount is 0 because RunCredit takes the total score for BEST_SCORE instead. The bests
    // must be raised first, as that total is computed from allGameData.
    co_await Credit(UserDataIndex::BEST_SCORE, 0, std::move(callback));
}

template <class Callback, class Work>
Routine DataManager::Detach(Callback callback, Work work) {
    // The work holds the only other owner of `link`, so the count tells when it has ended, answered or not.
    const auto link = std::make_shared<Callback>(std::move(callback));
    // Runs also when the caller's component goes and this routine is destroyed with it: the
    // callback is emptied, while the work carries on under the manager.
    const engine::ScopeExit drop([&link] { *link = nullptr; });
    StartRoutine(work([link](auto result) {
        // Calls a copy, since the callback may end the caller's routine, and drop would then clear
        // the function while it runs.
        if (const Callback call = *link) call(result);
    }));
    while (link.use_count() > 1) co_await NextFrame();
}

Routine DataManager::Buy(Purchase purchase, PurchaseCallback callback) {
    return Detach(std::move(callback), std::bind_front(&DataManager::RunPurchase, this, std::move(purchase)));
}

Routine DataManager::Credit(UserDataIndex index, int amount, CreditCallback callback) {
    return Detach(std::move(callback), std::bind_front(&DataManager::RunCredit, this, index, amount));
}

Routine DataManager::RunPurchase(Purchase purchase, PurchaseCallback callback) {
    if (inProgress) co_return;
    if (!Helper::CheckConnection()) co_return callback(Code::NO_CONNECTION);
    if (!IsUserLogin()) co_return callback(Code::NOT_SIGNED_IN);
    // Raised after the checks, because release does not exist yet when they return and the flag
    // would stay up.
    inProgress = true;
    // The purchase lives in this routine's frame, so the pointer holds until release clears it.
    purchaseUnderWay = &purchase;
    const engine::ScopeExit release([this] {
        inProgress = false;
        purchaseUnderWay = nullptr;
    });

    ServerTransaction transaction{purchase.currency};
    // A balance of 500 and a price of 300 leave 200; a balance equal to the price leaves 0; one
    // below it is declined.
    transaction.decide = [&](int balance) {
        return purchase.isSoldOut || balance < purchase.price ? std::nullopt
                                                              : std::optional(balance - purchase.price);
    };
    transaction.commit = [&](int balance) {
        // Whatever else goes wrong from here on, what was paid for reaches the disk.
        const engine::ScopeExit save([this] { SaveGame(); });
        RecordPurchase(allGameData, purchase, balance);
        // Listeners hear of the task after the purchase is recorded but before the save, so
        // progress they change here is saved with it.
        for (const int task : purchase.dailyTasks) onDailyTaskDone.Emit(task);
    };
    const Outcome outcome = co_await transactions.Run(std::move(transaction));
    callback(ResultOf(purchase, outcome));
}

Routine DataManager::RunCredit(UserDataIndex index, int amount, CreditCallback callback) {
    if (!Helper::CheckConnection() || !IsUserLogin()) co_return callback(false);

    ServerTransaction transaction{index};
    transaction.decide = [&](int balance) {
        // Summed in 64 bits, as 2,000,000,000 plus 500,000,000 does not fit an int. For BEST_SCORE
        // the higher value wins: 5000 on the server stays against a total of 4200 here.
        const std::int64_t wanted = index == UserDataIndex::BEST_SCORE ? std::max(balance, GetTotalScore())
                                                                       : std::int64_t{balance} + amount;
        // A debit larger than the balance ends at 0, so 100 with an amount of -250 gives 0 and is
        // not declined.
        return static_cast<int>(std::clamp<std::int64_t>(wanted, 0, kMaxBalance));
    };
    transaction.commit = [&](int balance) {
        RecordCredit(allGameData, index, amount, balance);
        SaveGame();
    };
    const Outcome outcome = co_await transactions.Run(std::move(transaction));
    callback(outcome == Outcome::STORED);
}

}  // namespace game
