/*
 * Checks that the mediation SDK starts, loads one ad per format and shows it, while its callbacks
 * arrive on a thread other than the test's. Because of that thread, results pass through atomics
 * or a mutex, and each test runs engine frames until a flag is set before it reads them.
 */
#include "engine/sdk/LocalMediationSdk.h"

#include "sdk/AdTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>

namespace sd {
namespace {

// The mediation SDK raises its callbacks on its own thread, as the real one does.
struct Flag {
    std::atomic<bool> set{false};
    std::atomic<bool> onMainThread{false};
    std::thread::id main = std::this_thread::get_id();
    void note() {
        // The thread result is stored before `set`, because the test reads it as soon as it sees
        // `set`. In the other order it could read the initial false and pass without proof.
        onMainThread = std::this_thread::get_id() == main;
        set = true;
    }
};

TEST(LocalMediationSdkTest, LoadsAndShowsItsOneUnitPerFormatOnceStartedWithEventsOnItsOwnThread) {
    Engine engine;
    LocalMediationSdk sdk(test::quickSource(), test::shortPlayback());
    Flag started;
    sdk.initialize([&](bool ok, const std::string&) {
        if (ok) started.note();
    });
    ASSERT_TRUE(test::runUntil(engine, [&] { return started.set.load(); }));
    EXPECT_FALSE(started.onMainThread);
    Flag loaded;
    sdk.loadInterstitial({[&] { loaded.note(); }, {}});
    sdk.loadRewarded({});
    ASSERT_TRUE(test::runUntil(engine, [&] { return sdk.isInterstitialReady() && sdk.isRewardedReady(); }));
    // Readiness and the loaded callback are waited for separately, as the callback may reach its
    // thread after the ad is ready.
    ASSERT_TRUE(test::runUntil(engine, [&] { return loaded.set.load(); }));
    EXPECT_FALSE(loaded.onMainThread);
    EXPECT_TRUE(sdk.showRewarded({}));
    EXPECT_FALSE(sdk.isRewardedReady());
    EXPECT_TRUE(sdk.isInterstitialReady());
}

TEST(LocalMediationSdkTest, WithoutAnApplicationKeyNothingStartsOrShows) {
    Engine engine;
    AdSourceSettings source = test::quickSource();
    source.appKey.clear();
    LocalMediationSdk sdk(source, test::shortPlayback());
    // A string can't be atomic, so the mutex guards it between the SDK's thread and this one.
    std::mutex mutex;
    std::string error;
    sdk.initialize([&](bool, const std::string& e) {
        std::lock_guard lock(mutex);
        error = e;
    });
    sdk.loadInterstitial({});
    Flag failed;
    AdShowCallbacks callbacks;
    callbacks.failedToShow = [&](const std::string&) { failed.note(); };
    EXPECT_FALSE(sdk.showInterstitial(callbacks));
    // A refused show reports twice: false at once, and failedToShow later through the callback.
    // The error is read after this wait, which relies on the initialize answer having come first.
    ASSERT_TRUE(test::runUntil(engine, [&] { return failed.set.load(); }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(error, "no application key");
    EXPECT_FALSE(sdk.isInterstitialReady());
}

} // namespace
} // namespace sd
