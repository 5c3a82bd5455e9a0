/*
 * Passes requests from the menus on to the race and ad managers, looking each one up at the moment
 * of the call and keeping no state of its own.
 */
#include "game/menus/race_link.h"

#include <string>

#include "game/data/data_manager.h"
#include "game/menus/admob_manager.h"
#include "game/race/game_manager.h"
#include "game/shell/scene_names.h"

namespace game::RaceLink {

void ResetCarPosition() {
    if (auto* race = GameManager::Instance()) race->ResetCarPosition();
}

void Retry() {
    auto* race = GameManager::Instance();
    if (!race) return;
    if (auto* ads = AdmobManager::Instance()) {
        // The prize is set before the ad is shown, so that an earlier choice of prize is not
        // granted for this one.
        ads->SetPrizeIndex(static_cast<int>(AdPrizeIndex::NOTHING));
        ads->ShowRewardedAd();
    }
    // Without a data store the retry falls back to map 0.
    const int mapIndex = DataManager::Instance() ? DataManager::Instance()->GetMapIndex() : 0;
    race->LoadToScene(CareerScene(mapIndex), true);
}

void LeaveForMainMenu() {
    if (auto* race = GameManager::Instance()) race->LoadToScene(kMainMenuScene, false);
}

bool ToggleRecording(bool isRecord) {
    if (auto* race = GameManager::Instance()) {
        race->ToogleRecording(isRecord);
        return true;
    }
    return false;
}

void ShowInterstitial() {
    if (auto* ads = AdmobManager::Instance()) ads->ShowInterstitial();
}

}  // namespace game::RaceLink
