#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "engine/core/pixmap.h"
#include "engine/core/signal.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "game/shell/singleton.h"
#include "platform/ads/ad_client.h"

namespace platform {
class BuiltInAds;
}

namespace game {

/// What the next rewarded ad that pays grants.
enum class AdPrizeIndex { NOTHING = -1, DOUBLE_GOLD = 0, DIAMOND = 1 };

/// Keeps one interstitial and one rewarded ad loaded, shows them, and turns a rewarded ad that has paid into
/// the prize that was chosen before it was shown. It lives for the whole run.
///
/// The game's own ads are full-screen cards of its cars, drawn by `card`; the game pauses under them.
///
/// Fields: `useTestAds`; `realAndroidAppId`, `realAndroidInterstitialId`, `realAndroidRewardedId`; `card`,
/// the card's root, with "ad_picture_image", "ad_line_value", "ad_reward_value" and "ad_close_button" under
/// it.
class AdmobManager final : public Singleton<AdmobManager> {
public:
    AdmobManager();

    void SetPrizeIndex(int index) { prizeIndex = index; }
    int GetPrizeIndex() const { return prizeIndex; }
    void ShowInterstitial();
    void ShowRewardedAd();
    bool IsVideoRewardReady() const { return rewardedAd && rewardedAd->IsLoaded(); }
    bool IsInterstitialReady() const { return interstitial && interstitial->IsLoaded(); }
    /// An ad covers the game, which waits meanwhile.
    bool IsShowingAd() const;
    /// Takes the ad off the screen, as its close button does.
    void CloseAd();

    /// A paid rewarded ad with the diamond prize, for the garage to grant.
    engine::Signal<> onDiamondReward;

    bool useTestAds = false;
    std::string realAndroidAppId;
    std::string realAndroidInterstitialId;
    std::string realAndroidRewardedId;
    std::string testAndroidAppId;
    std::string testAndroidInterstitialId;
    std::string testAndroidRewardedId;

private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnQuit() override;

    static platform::AdRequest CreateAdRequest();
    void RequestInterstitial();
    void RequestRewardedAd();
    void GrantPrize();
    void ShowCard();

    Ref<SceneObject> card;
    Ref<engine::Image> cardPicture;
    Ref<engine::Label> cardLine;
    Ref<engine::Label> cardReward;
    Ref<engine::Button> closeButton;
    int shownDesign = -1;
    std::future<engine::Pixmap> picture;  ///< Of the card on screen, while it is being painted.

    std::string appId;
    std::string interstitialId;
    std::string rewardedId;
    std::shared_ptr<platform::Ad> interstitial;
    std::shared_ptr<platform::Ad> rewardedAd;
    std::atomic<bool> isEndWatchAds = false;
    int prizeIndex = static_cast<int>(AdPrizeIndex::NOTHING);
};

}  // namespace game
