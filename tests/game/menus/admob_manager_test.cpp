/*
 * Drives the interstitial and rewarded ads in a small game of its own, which holds a TextManager
 * and an AdmobManager with the card prefab under it. A test asks the manager for an ad, lets
 * frames or seconds pass, and reads the outcome from the card's objects, the manager's readiness
 * and the captured log. The card is closed through its own button. Rewards are observed through
 * the manager's diamond signal, for which the prize index is chosen before the ad is shown.
 */
#include "game/menus/admob_manager.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "support/test_game.h"

namespace game {
namespace {

using testing::Contains;
using testing::HasSubstr;

class Ads : public testing::Test {
protected:
    Ads() { game.Step(2); }

    AdmobManager& Manager() { return *AdmobManager::Instance(); }
    bool CardShown() { return game.Object("AdCard").IsActive(); }

    // Declared before the game, so it is constructed first and can hold what the game logs while
    // it starts up.
    test::LogCapture log;
    test::TestGame game{R"(
      - {name: TextManager, TextManager: {}}
      - name: AdmobManager
        AdmobManager: {card: AdCard}
        children: [{prefab: ads/card}]
    )"};
};

TEST_F(Ads, BothAdsAreLoadedAtTheStartAndTheCardClosesAtAnyTime) {
    EXPECT_TRUE(Manager().IsVideoRewardReady());
    EXPECT_TRUE(Manager().IsInterstitialReady());
    const auto lines = log.Take();
    EXPECT_THAT(lines, Contains("HandleInterstitialLoaded event received"));
    EXPECT_THAT(lines, Contains("HandleRewardedAdLoaded event received"));

    Manager().ShowInterstitial();
    game.Step();
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(Manager().IsShowingAd());
    EXPECT_FALSE(game.Get<engine::Label>("ad_line_value").PlainText().empty());
    game.Get<engine::Button>("ad_close_button").Click();
    game.Step(2);
    EXPECT_FALSE(CardShown());
    EXPECT_THAT(log.Take(), Contains("HandleInterstitialClosed event received"));
    EXPECT_TRUE(Manager().IsInterstitialReady());  // Loaded again, since the network is there.
}

TEST_F(Ads, TheCardShowsOneOfTheGamesCars) {
    Manager().ShowRewardedAd();
    // The picture is not there at once, so it is awaited; the next line dereferences the texture
    // and needs it to be set.
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Get<engine::Image>("ad_picture_image").texture != nullptr; }, 3));
    const engine::Pixmap& picture = game.Get<engine::Image>("ad_picture_image").texture->Pixels();
    // The car covers the middle of the card, and it is not the backdrop's colour.
    const engine::Pixel middle = picture.At(picture.width / 2, picture.height / 2);
    const engine::Pixel corner = picture.At(4, 4);
    EXPECT_NE(middle, corner);
    EXPECT_EQ(game.TakeFault(), "");
}

TEST_F(Ads, ARewardedAdPaysItsPrizeOnlyAfterFiveSeconds) {
    int diamonds = 0;
    struct : engine::Referable {
    } owner;
    Manager().onDiamondReward.Connect(owner, [&] { ++diamonds; });

    Manager().SetPrizeIndex(static_cast<int>(AdPrizeIndex::DIAMOND));
    Manager().ShowRewardedAd();
    // Half a second short of the five: closing now forfeits the prize, and the second ad has to
    // run its own 5.2 seconds to pay.
    game.Run(4.5f);
    EXPECT_THAT(game.Get<engine::Label>("ad_reward_value").PlainText(), HasSubstr("1"));
    game.Get<engine::Button>("ad_close_button").Click();
    game.Step(2);
    EXPECT_EQ(diamonds, 0);

    Manager().ShowRewardedAd();
    game.Run(5.2f);
    EXPECT_EQ(diamonds, 1);
    EXPECT_THAT(log.Take(), Contains("HandleRewardedAdRewarded event received for 1 coins"));
    game.Get<engine::Button>("ad_close_button").Click();
    game.Step(2);
    // The prize came while the card was still open, so closing it must not pay a second time.
    EXPECT_EQ(diamonds, 1);
}

TEST_F(Ads, WithoutAdsToShowNothingIsShownAndTheRequestIsLogged) {
    Manager().ShowRewardedAd();
    game.Step();
    game.Get<engine::Button>("ad_close_button").Click();
    // The closed ad is loading its successor: a second request in that frame finds none ready.
    Manager().ShowRewardedAd();
    EXPECT_THAT(log.Take(), Contains("Rewarded ad is not ready yet"));
    game.Step();
    EXPECT_FALSE(CardShown());
}

}  // namespace
}  // namespace game
