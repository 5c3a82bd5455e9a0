/*
 * Takes the built-in ads through loading, showing, paying and closing, and compares the order of
 * their callbacks. Time moves only through Advance, which also completes a pending load, so each
 * test calls it between Load and Show. The card on screen belongs to the ads object and not to the
 * ad that opened it, so it can outlive that ad.
 */
#include "platform/ads/built_in_ads.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::ElementsAre;

// The callbacks capture this, so the object must stay where it was built for as long as the ad can
// still call them.
struct Events {
    explicit Events(Ad& ad) {
        ad.onLoaded = [this] { seen.push_back("loaded"); };
        ad.onFailedToLoad = [this](const std::string& message) { seen.push_back("failed: " + message); };
        ad.onOpening = [this] { seen.push_back("opening"); };
        ad.onClosed = [this] { seen.push_back("closed"); };
        ad.onRewarded = [this](const AdReward&) { seen.push_back("rewarded"); };
    }
    std::vector<std::string> seen;
};

TEST(BuiltInAds, ARewardedCardPaysOnlyAfterFiveSecondsOnScreen) {
    BuiltInAds ads(3);
    const auto ad = ads.CreateRewarded("unit");
    Events events(*ad);
    ad->Show();  // Not loaded yet: nothing.
    EXPECT_FALSE(ads.IsShowing());

    ad->Load({});
    ads.Advance(0.016f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_TRUE(ads.IsShowing());
    // Showing uses up the load; another Show needs another Load.
    EXPECT_FALSE(ad->IsLoaded());
    // 299 frames of 1/60 s make about 4.98 s, just short of the 5 s needed.
    for (int frame = 0; frame < 299; ++frame) ads.Advance(1.0f / 60);
    EXPECT_FALSE(ads.OnScreen()->hasPaid);
    ads.Advance(1.0f / 60);
    // The 300th frame adds up to 5 s only within float rounding, so one more makes sure the limit
    // is passed.
    ads.Advance(1.0f / 60);
    EXPECT_TRUE(ads.OnScreen()->hasPaid);
    ads.Close();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_THAT(events.seen, ElementsAre("loaded", "opening", "rewarded", "closed"));
}

TEST(BuiltInAds, ClosingEarlyPaysNothingAndInterstitialsNeverPay) {
    BuiltInAds ads;
    for (const auto& ad : {ads.CreateRewarded("r"), ads.CreateInterstitial("i")}) {
        Events events(*ad);
        ad->Load({});
        ads.Advance(0);
        ad->Show();
        // About 3.3 s, too short for the rewarded ad to pay.
        for (int frame = 0; frame < 200; ++frame) ads.Advance(1.0f / 60);
        ads.Close();
        EXPECT_THAT(events.seen, ElementsAre("loaded", "opening", "closed"));
    }
}

TEST(BuiltInAds, AnAdOnScreenOutlivesItsReplacementAndStillPays) {
    BuiltInAds ads;
    auto first = ads.CreateRewarded("unit");
    Events events(*first);
    first->Load({});
    ads.Advance(0);
    first->Show();
    // Drops the caller's hold on the ad whose card is showing. Its callbacks must keep working,
    // since the reward and the closing are still to come.
    first = ads.CreateRewarded("unit");  // The retry's second request replaces the ad object.
    first->Load({});
    for (int frame = 0; frame < 330; ++frame) ads.Advance(1.0f / 60);
    ASSERT_TRUE(ads.IsShowing());
    EXPECT_TRUE(ads.OnScreen()->hasPaid);
    ads.Close();
    // One "loaded" only: the new ad has no callbacks attached, so its own load leaves no trace
    // here.
    EXPECT_THAT(events.seen, ElementsAre("loaded", "opening", "rewarded", "closed"));
    EXPECT_TRUE(first->IsLoaded());
}

TEST(BuiltInAds, FailedLoadsReportTheirMessageAndCardsTakeTurns) {
    BuiltInAds ads(2);
    const auto ad = ads.CreateInterstitial("unit");
    Events events(*ad);
    ads.FailLoads("no fill");
    ad->Load({});
    ads.Advance(0);
    EXPECT_FALSE(ad->IsLoaded());
    // The failure stays in force for later loads until it is cleared.
    ads.FailLoads(std::nullopt);
    std::vector<int> designs;
    for (int i = 0; i < 3; ++i) {
        ad->Load({});
        ads.Advance(0);
        ad->Show();
        designs.push_back(ads.OnScreen()->design);
        ads.Close();
    }
    // With two designs the third card starts over at 0. The failed load took no turn, or the first
    // would be 1.
    EXPECT_THAT(designs, ElementsAre(0, 1, 0));
    EXPECT_EQ(events.seen.front(), "failed: no fill");
}

}  // namespace
}  // namespace platform
