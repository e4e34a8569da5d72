/*
 * Checks how often interstitials may appear. The facade and the mediation each keep an interval in
 * game time, measured from their own last show, and the waterfall asks the facade first and the
 * mediation when it refuses. Two tests then run the countdown controllers on top of these rules,
 * once with nothing ready and once through to a closed ad.
 */
#include "game/services/AdsController.h"
#include "game/services/AdsControllerEditor.h"
#include "game/services/ServicesFixture.h"
#include "game/services/Waterfall.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using test::Services;

TEST(PacingTest, FacadeInterstitialsKeepTheirIntervalInGameTime) {
    Services services;
    EXPECT_FALSE(services.bridge->canShowInterHigh()) << "nothing before the first interval";
    // One second more than the facade's interval of 45.
    services.runGameSeconds(46);
    int closes = 0;
    ASSERT_TRUE(services.bridge->ShowInterstitial(2, [&] { ++closes; }));
    EXPECT_NEAR(services.bridge->lastTimeShowAd, 46, 0.3f);
    services.watchAndClose();
    services.run(10);
    EXPECT_EQ(closes, 1) << "the close callback runs once";

    struct Case {
        float apart;
        bool shown;
    };
    for (Case c : {Case{30, false}, Case{16, true}}) { // 30 s after the show, then 46 s after it
        services.runGameSeconds(c.apart);
        EXPECT_EQ(services.bridge->canShowInterHigh(), c.shown) << c.apart;
        EXPECT_EQ(services.bridge->ShowInterstitial(2, nullptr), c.shown) << c.apart;
    }
}

TEST(PacingTest, RefusedByTheFacadeTheMediationShowsOnItsOwnInterval) {
    Services services;
    services.runGameSeconds(46);
    ASSERT_TRUE(ShowInterstitialWaterfall(nullptr));
    EXPECT_EQ(services.showingUnit(), "inter-high");
    services.watchAndClose();
    services.runGameSeconds(30);
    // The facade showed only 30 s ago and refuses; the mediation has shown nothing yet, so its
    // turn comes.
    ASSERT_TRUE(ShowInterstitialWaterfall(nullptr));
    EXPECT_EQ(services.showingUnit(), "medinter");
    services.watchAndClose();
    services.runGameSeconds(1);
    EXPECT_FALSE(ShowInterstitialWaterfall(nullptr)) << "both intervals are running";
    // A rewarded ad right after is not paced.
    EXPECT_TRUE(ShowRewardedWaterfall(nullptr));
}

TEST(PacingTest, IntervalsAreReadFromTheStoreOnEveryCheck) {
    Services services;
    services.runGameSeconds(46);
    PelmoraBridge::setTimeShowAds(60);
    MediationBridge::setTimeShowAds(60);
    EXPECT_FALSE(services.bridge->canShowInterHigh());
    EXPECT_FALSE(services.mediation->isReadyInter());
    // Brings the total to 61 s, just over the new interval of 60. The change counts at once,
    // without restarting either service.
    services.runGameSeconds(15);
    EXPECT_TRUE(services.bridge->canShowInterHigh());
    EXPECT_TRUE(services.mediation->isReadyInter());
}

TEST(PacingTest, CountdownWithNothingReadyStartsAFreshInterval) {
    Services services({{"inter-low"}, {}, 0, 0});
    AdsController& countdown = GameObject::create("AdsController").addComponent<AdsController>();
    services.run(1);
    EXPECT_EQ(AdsController::instance.get(), &countdown);
    countdown.ContinueCountTime();
    services.runGameSeconds(31);
    EXPECT_TRUE(countdown.countTime);
    // The count passed zero after 30 s and began again, so about 29 s remain.
    EXPECT_GT(countdown.timeRange(), 28.f);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(PacingTest, CountdownWarnsThenFreezesTheGameForTheInterstitial) {
    Services services;
    Prefs::setFloat("TimeShowAdsSpamEditor", 50);
    AdsControllerEditor& countdown = GameObject::create("Ads").addComponent<AdsControllerEditor>();
    services.run(1);
    countdown.ContinueCountTime();
    services.runGameSeconds(50.5f);
    EXPECT_FALSE(countdown.countTime);
    EXPECT_FALSE(services.overlay().isShowing()) << "the warning runs first";
    services.runGameSeconds(4.5f);
    ASSERT_TRUE(services.overlay().isShowing());
    EXPECT_EQ(Time::timeScale(), 0.f);
    services.watchAndClose();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(countdown.countTime);
    // The interval restarts when the ad closes, not when it opens, so almost nothing of the 50 s
    // has been used.
    EXPECT_NEAR(countdown.timeRange(), 50, 0.5f) << "a full new interval";

    // Resetting also stops the count until ContinueCountTime is called again.
    countdown.ResetCountTime();
    EXPECT_FALSE(countdown.countTime);
}

} // namespace
} // namespace sd
