/*
 * Checks the gameplay ad countdown: a 30 second interval in game time, a warning that counts from
 * 4 to 0, then a frozen game with an interstitial over it, or a fresh interval when no ad can be
 * shown. The facade's own 45 second pacing runs alongside, so tests let game time pass before the
 * countdown starts. The last test covers app-open ads, their expiry and the single start-up show.
 */
#include "engine/ui/UILabel.h"
#include "game/services/AdsController.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using test::AdSetup;
using test::Services;

// The gameplay countdown with its warning label, waiting label and backdrop, counting from the start.
struct Countdown {
    // The labels and backdrop are assigned before the first frame, and counting starts after it.
    // The Services object is held by reference and must outlive this one.
    explicit Countdown(Services& s) : services(s) {
        GameObject& root = GameObject::create("AdsCountdown");
        controller = &root.addComponent<AdsController>();
        controller->labelCount = GameObject::create("LabelCount", &root.transform()).addComponent<UILabel>();
        GameObject& backdrop = GameObject::create("Backdrop", &root.transform());
        controller->bg = backdrop;
        controller->labelWaiting =
            GameObject::create("LabelWaiting", &backdrop.transform()).addComponent<UILabel>();
        services.run(1);
        controller->ContinueCountTime();
    }
    // Both halves of the freeze must hold: time stopped and the backdrop active.
    bool frozen() const { return Time::timeScale() == 0 && controller->bg->activeSelf(); }

    Services& services;
    AdsController* controller = nullptr;
};

TEST(CountdownTest, WarnsEverySecondWhileTheGameRunsThenFreezesForTheInterstitial) {
    Services services;
    services.runGameSeconds(16); // the facade's 45 s pacing has passed when the countdown reaches zero
    Countdown countdown(services);
    services.runGameSeconds(29.5f);
    EXPECT_EQ(countdown.controller->warningText(), "") << "still counting";
    // Steps to the exact frame on which the warning appears, for at most a second, so that the
    // checks below can be timed from it.
    for (int frame = 0; frame < 60 && countdown.controller->warningText().empty(); ++frame)
        services.run(1);
    services.run(30); // half a second into the warning
    for (int seconds = 4; seconds >= 1; --seconds) {
        EXPECT_EQ(countdown.controller->warningText(), fmt::format("Ads in {} seconds", seconds));
        EXPECT_EQ(Time::timeScale(), 1.f) << "the game keeps running during the warning";
        EXPECT_FALSE(services.overlay().isShowing());
        // Steps of 60 frames keep each check in the middle of its second. The last step of 33 goes
        // from 0.5 s to 1.05 s, just past the change to 0.
        services.run(seconds > 1 ? 60 : 33);
    }
    // 0.05 s after "Ads in 0 seconds" came up
    EXPECT_EQ(countdown.controller->warningText(), "Ads in 0 seconds");
    EXPECT_FALSE(countdown.frozen());
    services.run(12); // "Ads in 0 seconds" plus 0.2 s
    EXPECT_TRUE(countdown.frozen());
    EXPECT_EQ(countdown.controller->warningText(), "");
    ASSERT_TRUE(services.overlay().isShowing());
    services.watchAndClose();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(countdown.controller->bg->activeSelf());
    EXPECT_TRUE(countdown.controller->countTime) << "counting again";
}

TEST(CountdownTest, NothingLeftAtTheEndOfTheWarningUnfreezesAtOnce) {
    Services services;
    services.runGameSeconds(16);
    Countdown countdown(services);
    // Ends about 0.25 s into the warning, so the sources can be switched off while it is running.
    services.runGameSeconds(30.25f);
    ASSERT_NE(countdown.controller->warningText(), "");
    PelmoraBridge::setTimeShowAds(1000); // both sources turn the show down now
    MediationBridge::setTimeShowAds(1000);
    // Brings the warning to about 4.75 s, past its full length of 4.2 s.
    services.runGameSeconds(4.5f);
    EXPECT_FALSE(services.overlay().isShowing());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(countdown.controller->bg->activeSelf());
    EXPECT_TRUE(countdown.controller->countTime);
}

TEST(CountdownTest, SlowMotionStretchesTheIntervalAndTheWarningInRealTime) {
    Services services;
    services.runGameSeconds(46);
    Countdown countdown(services);
    Time::setTimeScale(0.1f);
    services.run(int(295 / 0.25f), 0.25f); // 29.5 game seconds
    EXPECT_EQ(countdown.controller->warningText(), "");
    // Ten real seconds at a tenth of the speed add one game second: 30.5 in all, half a second
    // into the warning.
    services.run(int(10 / 0.25f), 0.25f);
    EXPECT_EQ(countdown.controller->warningText(), "Ads in 4 seconds");
    // Now 34.0 game seconds, just short of the end at 34.2; the next ten real seconds reach 35.0.
    services.run(int(35 / 0.25f), 0.25f);
    EXPECT_FALSE(services.overlay().isShowing()) << "the warning takes 42 real seconds";
    services.run(int(10 / 0.25f), 0.25f);
    EXPECT_TRUE(services.overlay().isShowing());
}

TEST(CountdownTest, TheRunningValueIsKeptOncePerSecond) {
    Services services;
    Countdown countdown(services);
    services.runGameSeconds(10.2f);
    // About 19.8 s are left, but the stored value is the one written when the count last passed a
    // whole second.
    EXPECT_EQ(Prefs::getFloat("Ads_TimeRange"), 20.f);
    countdown.controller->ResetCountTime();
    EXPECT_EQ(Prefs::getFloat("Ads_TimeRange"), 30.f);
}

TEST(CountdownTest, AStoredIntervalOfZeroOrLessCountsTheDefault) {
    for (float stored : {0.f, -5.f}) {
        Services services;
        Prefs::setFloat("Ads_TimeShowAdsSpam", stored);
        PelmoraBridge::setTimeShowAds(stored);
        Countdown countdown(services);
        EXPECT_EQ(countdown.controller->timeRange(), 30.f) << stored;
        EXPECT_EQ(PelmoraBridge::TimeShowAds(), 45.f) << stored;
    }
}

TEST(AppOpenTest, StartUpShowsOnceAndAnAdOlderThanFourHoursReloads) {
    AdSetup setup;
    setup.appOpenUnits = {"open-low", "", "open-high"};
    {
        // The block destroys the first set of services before the second is built, so the second
        // begins with its start-up show unused.
        Services fresh(setup);
        fresh.bridge->ShowAppOpen();
        ASSERT_TRUE(fresh.overlay().isShowing()) << "the first start-up request shows a loaded ad";
        EXPECT_EQ(fresh.overlay().current()->format, AdFormat::AppOpen);
    }
    Services services(setup);
    AdsManager& ads = *services.bridge->adsHigh;
    EXPECT_EQ(ads.NumberAdAvailable(), 0);
    // Moves the clock itself, as running four hours of frames would take far too long.
    Clock::setNow(Clock::now() + std::chrono::hours(4) + std::chrono::minutes(1));
    EXPECT_EQ(ads.NumberAdAvailable(), -1) << "expired";
    ads.ShowAdsOnStartUp();
    EXPECT_FALSE(services.overlay().isShowing()) << "reloads instead";
    services.settle();
    EXPECT_EQ(ads.NumberAdAvailable(), 0) << "the reload starts a new four hours";
    ads.ShowAdsOnStartUp();
    // The earlier request used up the start-up show, although it only reloaded an expired ad.
    EXPECT_FALSE(services.overlay().isShowing()) << "a second start-up request only loads";
}

} // namespace
} // namespace sd
