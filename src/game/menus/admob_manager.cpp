/*
 * Keeps an interstitial and a rewarded ad requested from the ad client, and pays out the prize for
 * a watched one. `OnFirstFrame` picks the identifiers, starts the client and loads both ads; when
 * one closes, its handler requests the next if there is a connection. The reward event only raises
 * `isEndWatchAds`, and `OnFrame` does the paying through `GrantPrize`. If the client is the
 * built-in one, `OnFrame` also advances it and mirrors its current ad on the scene's card.
 * `OnQuit` destroys both ads.
 */
#include "game/menus/admob_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "game/menus/ad_card.h"
#include "game/race/game_manager.h"
#include "game/shell/device_helpers.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/text_manager.h"
#include "platform/ads/built_in_ads.h"
#include "platform/ads/card_picture.h"

namespace game {
namespace {

using engine::LogInfo;

/// How many lines the cards take turns with.
constexpr int kCardLines = 5;

// Runs on a worker thread, so it works from its arguments alone and touches neither the manager
// nor the scene.
engine::Pixmap PaintCard(const engine::Assets& assets, int design) {
    return platform::PaintCardPicture(AdCardSubject(assets, design), 912, 456);
}

}  // namespace

AdmobManager::AdmobManager()
    : testAndroidAppId("zentrova-test-app"),
      testAndroidInterstitialId("zentrova-test-interstitial"),
      testAndroidRewardedId("zentrova-test-rewarded") {}

void AdmobManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.Read("useTestAds", useTestAds);
    fields.Read("realAndroidAppId", realAndroidAppId);
    fields.Read("realAndroidInterstitialId", realAndroidInterstitialId);
    fields.Read("realAndroidRewardedId", realAndroidRewardedId);
    fields.Link("card", card);
    // The card is optional. Without it the pointers to its parts stay unset, and `ShowCard`
    // returns before using them.
    if (card) {
        cardPicture = &RequireChild<engine::Image>(*card, "ad_picture_image");
        cardLine = &RequireChild<engine::Label>(*card, "ad_line_value");
        cardReward = &RequireChild<engine::Label>(*card, "ad_reward_value");
        closeButton = &RequireChild<engine::Button>(*card, "ad_close_button");
        closeButton->onClick.Connect(*this, [this] { CloseAd(); });
        card->SetActive(false);
    }
}

platform::AdRequest AdmobManager::CreateAdRequest() {
    return {.testDevices = {"emulator"},
            .keywords = {"game"},
            .gender = platform::AdRequest::Gender::Male,
            .birthYear = 1985,
            .birthMonth = 1,
            .birthDay = 1,
            .childDirected = false,
            .extras = {{"color_bg", "9B30FF"}}};
}

void AdmobManager::OnFirstFrame() {
    // The identifiers are settled first, because the client and both ad requests below read them.
    appId = useTestAds ? testAndroidAppId : realAndroidAppId;
    interstitialId = useTestAds ? testAndroidInterstitialId : realAndroidInterstitialId;
    rewardedId = useTestAds ? testAndroidRewardedId : realAndroidRewardedId;

    auto& client = Service<platform::AdClient>();
    client.SetPauseAppWhileShowing(true);
    client.Initialize(appId);

    // Nothing exists on the first run; if this runs again, the earlier ad is destroyed before its
    // replacement is made.
    if (interstitial) interstitial->Destroy();
    interstitial = client.CreateInterstitial(interstitialId);
    // Every handler checks that the manager still lives: an ad outlives it at the end of the run.
    const Ref<AdmobManager> self(this);
    interstitial->onLoaded = [self] {
        if (self) LogInfo("HandleInterstitialLoaded event received");
    };
    interstitial->onFailedToLoad = [self](const std::string& message) {
        if (self) LogInfo("HandleInterstitialFailedToLoad event received with message: {}", message);
    };
    interstitial->onOpening = [self] {
        if (self) LogInfo("HandleInterstitialOpened event received");
    };
    interstitial->onClosed = [self] {
        if (!self) return;
        LogInfo("HandleInterstitialClosed event received");
        // The same interstitial object is loaded again, so its handlers stay attached; a rewarded
        // ad is replaced by a new one instead.
        if (Helper::CheckConnection()) self->interstitial->Load(CreateAdRequest());
    };
    interstitial->onLeftApplication = [self] {
        if (self) LogInfo("HandleInterstitialLeftApplication event received");
    };
    // Loading starts only after the handlers are attached, so an event raised straight away is not
    // missed.
    interstitial->Load(CreateAdRequest());

    RequestRewardedAd();
}

// Makes a fresh rewarded ad each time and attaches all its handlers again, since they belong to
// the ad object and not to the manager.
void AdmobManager::RequestRewardedAd() {
    // The ad that this one replaces may still be on screen: the client keeps it until it closes, and its
    // events still reach this manager.
    rewardedAd = Service<platform::AdClient>().CreateRewarded(rewardedId);
    const Ref<AdmobManager> self(this);
    rewardedAd->onLoaded = [self] {
        if (self) LogInfo("HandleRewardedAdLoaded event received");
    };
    rewardedAd->onFailedToLoad = [self](const std::string& message) {
        if (self) LogInfo("HandleRewardedAdFailedToLoad event received with message: {}", message);
    };
    rewardedAd->onOpening = [self] {
        if (self) LogInfo("HandleRewardedAdOpening event received");
    };
    rewardedAd->onFailedToShow = [self](const std::string& message) {
        if (self) LogInfo("HandleRewardedAdFailedToShow event received with message: {}", message);
    };
    rewardedAd->onClosed = [self] {
        if (!self) return;
        LogInfo("HandleRewardedAdClosed event received");
        if (Helper::CheckConnection()) self->RequestRewardedAd();
    };
    rewardedAd->onRewarded = [self](const platform::AdReward& reward) {
        if (!self) return;
        LogInfo("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
        // Only noted here and paid in `OnFrame`. The reported amount and type go to the log; the
        // prize itself depends on `prizeIndex`.
        self->isEndWatchAds = true;
    };
    rewardedAd->Load(CreateAdRequest());
}

void AdmobManager::ShowInterstitial() {
    if (IsInterstitialReady()) {
        interstitial->Show();
        return;
    }
    // An ad that is not ready is requested but not shown once it arrives; the caller has to ask
    // again.
    if (interstitial && Helper::CheckConnection()) interstitial->Load(CreateAdRequest());
    LogInfo("Interstitial is not ready yet");
}

void AdmobManager::ShowRewardedAd() {
    if (IsVideoRewardReady()) {
        rewardedAd->Show();
        return;
    }
    // As with the interstitial, this call shows nothing. It replaces the pending ad with a new
    // request if there is a connection.
    if (Helper::CheckConnection()) RequestRewardedAd();
    LogInfo("Rewarded ad is not ready yet");
}

bool AdmobManager::IsShowingAd() const {
    // The cast gives null for any other client, and the answer is then false.
    const auto* builtIn = dynamic_cast<const platform::BuiltInAds*>(&Service<platform::AdClient>());
    return builtIn && builtIn->IsShowing();
}

void AdmobManager::CloseAd() {
    if (auto* builtIn = dynamic_cast<platform::BuiltInAds*>(&Service<platform::AdClient>())) builtIn->Close();
}

void AdmobManager::OnFrame() {
    if (auto* builtIn = dynamic_cast<platform::BuiltInAds*>(&Service<platform::AdClient>())) {
        // The client advances before the card is drawn and the flag is tested, so a reward
        // reported during this step is paid in the same frame.
        builtIn->Advance(Time().frameSeconds);
        ShowCard();
    }
    if (isEndWatchAds) GrantPrize();
}

void AdmobManager::GrantPrize() {
    switch (static_cast<AdPrizeIndex>(prizeIndex)) {
        case AdPrizeIndex::DIAMOND: onDiamondReward.Emit(); break;
        case AdPrizeIndex::DOUBLE_GOLD:
            if (GameManager* race = GameManager::Instance()) race->SetDoubleReward();
            break;
        case AdPrizeIndex::NOTHING: break;
    }
    // Cleared whichever case ran, so the prize is paid once and not on every frame. Double gold
    // without a running race is not kept for later.
    isEndWatchAds = false;
}

void AdmobManager::ShowCard() {
    if (!card) return;
    const auto* builtIn = dynamic_cast<const platform::BuiltInAds*>(&Service<platform::AdClient>());
    const auto shown = builtIn ? builtIn->OnScreen() : std::nullopt;
    // Compared first, so the card is switched only when an ad appears or goes, not on every frame.
    if (card->IsActiveSelf() != shown.has_value()) card->SetActive(shown.has_value());
    if (!shown) {
        // Forgets the last design, so the next ad gets its line and picture set even if it has the
        // same design.
        shownDesign = -1;
        return;
    }
    // The line and the painting are started once per design, not per frame. The lines repeat:
    // design 7 gives 7 % 5 = 2 and so "ad_card_line_2".
    if (shownDesign != shown->design) {
        shownDesign = shown->design;
        cardLine->text = Text(fmt::format("ad_card_line_{}", shown->design % kCardLines));
        // The previous picture is removed at once, so it is not seen beside the new line while the
        // new one is painted.
        cardPicture->texture = nullptr;
        // The task captures its own copies of the assets handle and the design, not the manager.
        // Replacing `picture` drops an unfinished earlier result, so it cannot turn up on the new
        // card.
        picture = GetWorld().workers.Run(
            [assets = GetWorld().assets, design = shown->design] { return PaintCard(assets, design); });
    }
    // Polled each frame so that painting never holds up the game. Taking the result leaves the
    // future invalid, so the texture is built once.
    if (picture.valid() && engine::IsReady(picture)) {
        cardPicture->texture =
            std::make_shared<engine::Texture>(picture.get(), engine::Texture::Filter::Bilinear);
    }
    using Kind = platform::BuiltInAds::Kind;
    if (shown->kind == Kind::Interstitial) {
        cardReward->text = {};
    } else if (shown->hasPaid) {
        cardReward->text = Text("ad_reward_earned_value");
    } else {
        // Rounded up, so 2.1 seconds left reads 3 and the count reaches 0 only when the full time
        // has passed.
        const int left = static_cast<int>(std::ceil(platform::BuiltInAds::kRewardSeconds - shown->seconds));
        cardReward->text = fmt::format("{} {}", Text("ad_reward_in_value"), left);
    }
}

void AdmobManager::OnQuit() {
    // Both members are emptied before either ad is destroyed, and null entries are skipped, so a
    // repeated call does nothing.
    for (const auto& ad : {std::exchange(interstitial, nullptr), std::exchange(rewardedAd, nullptr)}) {
        if (ad) ad->Destroy();
    }
}

}  // namespace game
