/*
 * Runs the local ad SDK on quick test settings and steps the engine by hand, since its answers
 * come through callbacks and polled ready flags. One test follows the path start, load, show; the
 * other starts it with an empty application key and expects an error text and no ad.
 */
#include "engine/sdk/LocalMediationSdk.h"

#include "sdk/AdTestSupport.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(LocalMediationSdkTest, LoadsAndShowsItsOneUnitPerFormatOnceStarted) {
    Engine engine;
    LocalMediationSdk sdk(test::quickSource(), test::shortPlayback());
    bool started = false;
    sdk.initialize([&](bool ok, const std::string&) { started = ok; });
    engine.frame(1.f / 60.f);
    ASSERT_TRUE(started);
    sdk.loadInterstitial({});
    sdk.loadRewarded({});
    ASSERT_TRUE(test::runUntil(engine, [&] { return sdk.isInterstitialReady() && sdk.isRewardedReady(); }));
    // Showing uses up the loaded rewarded ad, so its flag drops at once, while the interstitial
    // stays loaded.
    EXPECT_TRUE(sdk.showRewarded({}));
    EXPECT_FALSE(sdk.isRewardedReady());
    EXPECT_TRUE(sdk.isInterstitialReady());
}

TEST(LocalMediationSdkTest, WithoutAnApplicationKeyNothingStartsOrShows) {
    Engine engine;
    AdSourceSettings source = test::quickSource();
    source.appKey.clear();
    LocalMediationSdk sdk(source, test::shortPlayback());
    std::string error;
    sdk.initialize([&](bool, const std::string& e) { error = e; });
    sdk.loadInterstitial({});
    bool failed = false;
    AdShowCallbacks callbacks;
    callbacks.failedToShow = [&](const std::string&) { failed = true; };
    EXPECT_FALSE(sdk.showInterstitial(callbacks));
    engine.run(5);
    EXPECT_EQ(error, "no application key");
    EXPECT_TRUE(failed);
    EXPECT_FALSE(sdk.isInterstitialReady());
}

} // namespace
} // namespace sd
