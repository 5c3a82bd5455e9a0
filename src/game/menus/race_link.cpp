#include "game/menus/race_link.h"

#include <string>

#include "game/data/data_manager.h"
#include "game/shell/scene_names.h"

#if __has_include("game/race/game_manager.cpp")
#include "game/race/game_manager.h"
#define ZENTROVA_HAS_RACE 1
#endif
#if __has_include("game/menus/admob_manager.cpp")
#include "game/menus/admob_manager.h"
#define ZENTROVA_HAS_ADS 1
#endif

namespace game::RaceLink {

void ResetCarPosition() {
#ifdef ZENTROVA_HAS_RACE
    if (auto* race = GameManager::Instance()) race->ResetCarPosition();
#endif
}

void Retry() {
#ifdef ZENTROVA_HAS_RACE
    auto* race = GameManager::Instance();
    if (!race) return;
#ifdef ZENTROVA_HAS_ADS
    if (auto* ads = AdmobManager::Instance()) {
        ads->SetPrizeIndex(static_cast<int>(AdPrizeIndex::NOTHING));
        ads->ShowRewardedAd();
    }
#endif
    const int mapIndex = DataManager::Instance() ? DataManager::Instance()->GetMapIndex() : 0;
    race->LoadToScene("track_" + std::to_string(mapIndex), true);
#endif
}

void LeaveForMainMenu() {
#ifdef ZENTROVA_HAS_RACE
    if (auto* race = GameManager::Instance()) race->LoadToScene(kMainMenuScene, false);
#endif
}

bool ToggleRecording([[maybe_unused]] bool isRecord) {
#ifdef ZENTROVA_HAS_RACE
    if (auto* race = GameManager::Instance()) {
        race->ToogleRecording(isRecord);
        return true;
    }
#endif
    return false;
}

void ShowInterstitial() {
#ifdef ZENTROVA_HAS_ADS
    if (auto* ads = AdmobManager::Instance()) ads->ShowInterstitial();
#endif
}

}  // namespace game::RaceLink
