/*
 * Plays ads on the overlay by running engine frames of 1/60 second, and checks which events
 * arrive, when closing is possible and what happens to game time and input meanwhile. The
 * fixture's ad helper ties an ad's callbacks to a ShowLog, and tests read the log after running at
 * least one more frame past the close, so that closing events can arrive. The overlay is a single
 * shared instance, so each test closes its ad before it ends.
 */
#include "engine/sdk/AdOverlay.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>
#include <thread>

namespace sd {
namespace {

struct ShowLog {
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // The callbacks hold a pointer to this log, so it must stay in place until the ad's last
    // event. Thread ids are noted for shown, rewarded and closed.
    AdShowCallbacks callbacks() {
        auto note = [this](const char* what) {
            return [this, what] {
                events.push_back(what);
                threads.push_back(std::this_thread::get_id());
            };
        };
        return {note("shown"), note("rewarded"), [this](const AdValue&) { events.push_back("paid"); },
                note("closed"), [this](const std::string&) { events.push_back("failedToShow"); }};
    }
};

class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Time::reset();
    }
    void TearDown() override { Input::reset(); }

    AdPresentation ad(AdFormat format, float length) {
        return AdPresentation{"network", format, "unit", length, true, AdValue{}, log.callbacks()};
    }
    // Real seconds of frames; game time stands still meanwhile.
    void runSeconds(float seconds) { engine.run(int(seconds * 60.f + 0.5f)); }
    // Taps the way a player would, through input, and asserts nothing itself, since one test uses
    // it to show that the button does not work yet.
    void tapClose() {
        Input::injectMouseButton(0, true, AdOverlay::closeButton.center());
        Input::injectMouseButton(0, false, AdOverlay::closeButton.center());
        Input::beginFrame();
        engine.frame(1.f / 60.f);
        Input::beginFrame();
        engine.frame(1.f / 60.f);
    }

    Engine engine;
    ShowLog log;
};

TEST_F(AdOverlayTest, RewardedAdRewardsAndReportsPaidOnlyWhenWatchedToItsEnd) {
    struct Case {
        float watched;
        std::vector<std::string> events;
    };
    // With an ad of 2 s, 1.0 s is 60 frames and too short for the reward, while 2.1 s is 126
    // frames and just past the end at 120.
    for (const Case& c :
         {Case{1.0f, {"shown", "closed"}}, Case{2.1f, {"shown", "rewarded", "paid", "closed"}}}) {
        log = {};
        AdOverlay& overlay = AdOverlay::instance();
        ASSERT_TRUE(overlay.present(ad(AdFormat::Rewarded, 2)));
        runSeconds(c.watched);
        tapClose();
        runSeconds(0.5f);
        EXPECT_FALSE(overlay.isShowing());
        EXPECT_EQ(log.events, c.events) << "watched " << c.watched << " s";
        for (std::thread::id t : log.threads)
            EXPECT_EQ(t, std::this_thread::get_id());
    }
}

TEST_F(AdOverlayTest, InterstitialCloseButtonWorksOnlyAfterItsLength) {
    AdOverlay& overlay = AdOverlay::instance();
    ASSERT_TRUE(overlay.present(ad(AdFormat::Interstitial, 1)));
    runSeconds(0.5f);
    EXPECT_FALSE(overlay.canClose());
    tapClose();
    EXPECT_TRUE(overlay.isShowing());
    // 30 frames, the two of the refused tap and these 36 make 68, past the 60 that the ad lasts.
    runSeconds(0.6f);
    tapClose();
    EXPECT_FALSE(overlay.isShowing());
    engine.frame(1.f / 60.f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"shown", "paid", "closed"})) << "paid as it is shown";
}

TEST_F(AdOverlayTest, PausesGameTimeAndBlocksInputWhileShown) {
    Time::setTimeScale(0.75f);
    AdOverlay& overlay = AdOverlay::instance();
    ASSERT_TRUE(overlay.present(ad(AdFormat::Rewarded, 2)));
    // Compared for exact equality below, because game time must stand still, not just slow down.
    float before = Time::time();
    runSeconds(1);
    EXPECT_EQ(Time::time(), before);
    EXPECT_TRUE(Input::isBlocked());
    // The press is injected while the ad is up, so the game must not see it.
    Input::injectMouseButton(0, true, {500, 500});
    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButtonDown(0));

    Time::setTimeScale(1); // the game asks for normal speed under the ad: it gets it after the close
    engine.frame(1.f / 60.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    ASSERT_TRUE(overlay.pressClose());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Input::isBlocked());
}

TEST_F(AdOverlayTest, OneAdAtATimeAndSkipToEndForScripts) {
    AdOverlay& overlay = AdOverlay::instance();
    ASSERT_TRUE(overlay.present(ad(AdFormat::Rewarded, 30)));
    ShowLog second;
    EXPECT_FALSE(overlay.present(
        AdPresentation{"mediation", AdFormat::Interstitial, "x", 1, true, AdValue{}, second.callbacks()}));
    // Counts as watching to the end: the log below has the reward and the payment without 30
    // seconds of frames.
    overlay.skipToEnd();
    ASSERT_TRUE(overlay.pressClose());
    engine.frame(1.f / 60.f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"shown", "rewarded", "paid", "closed"}));
    // The refused ad hears of it through its own callbacks, and the ad on screen is undisturbed.
    EXPECT_EQ(second.events, (std::vector<std::string>{"failedToShow"}));
}

} // namespace
} // namespace sd
