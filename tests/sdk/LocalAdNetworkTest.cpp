/*
 * Checks the built-in ad network: a load is worked on by another thread and answered on the main
 * thread, and a show uses up the loaded ad by handing it to the overlay. Answers travel through
 * the engine's queue, so tests run frames until a LoadLog has what they expect. Where no answer
 * may come, they sleep first and then run a few frames, to give a stray one the chance to appear.
 * Fill rate and playback length come from the test support helpers.
 */
#include "engine/sdk/LocalAdNetwork.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sdk/AdOverlay.h"
#include "sdk/AdTestSupport.h"

#include <gtest/gtest.h>
#include <thread>

namespace sd {
namespace {

using test::runUntil;

struct LoadLog {
    int loaded = 0;
    std::vector<std::string> failures;
    std::vector<std::thread::id> threads;
    // The callbacks point back at this log, so it has to outlive any load whose answer may still
    // arrive. Both note the thread they ran on.
    AdLoadCallbacks callbacks() {
        return {[this] {
                    ++loaded;
                    threads.push_back(std::this_thread::get_id());
                },
                [this](const std::string& error) {
                    failures.push_back(error);
                    threads.push_back(std::this_thread::get_id());
                }};
    }
};

class LocalAdNetworkTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after the engine and so destroyed before it.
    LocalAdNetwork network{"network", test::quickSource(), test::shortPlayback()};
    LoadLog log;
};

TEST_F(LocalAdNetworkTest, LoadFillsOnTheMainThreadOnceEvenWhenTheWorkerFinishesDuringADrain) {
    network.load(AdFormat::Interstitial, "inter-high", log.callbacks());
    // This frame's drain is still running when the worker finishes: its result joins the same drain.
    engine.mainThread().post([] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
    // A single frame suffices: the posted task holds its drain open for 60 ms, the worker finishes
    // in that time, and the result is taken along in the same drain.
    engine.frame(1.f / 60.f);

    EXPECT_EQ(log.loaded, 1);
    ASSERT_EQ(log.threads.size(), 1u);
    EXPECT_EQ(log.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(network.isLoaded(AdFormat::Interstitial, "inter-high"));
    EXPECT_FALSE(network.isLoaded(AdFormat::Interstitial, "inter-low"));
    // More frames must not deliver the same answer again.
    engine.run(10);
    EXPECT_EQ(log.loaded, 1);
}

TEST_F(LocalAdNetworkTest, NoFillAndUnknownUnitsReportFailure) {
    // With a fill rate of 0 even a known unit fails, so the three loads below fail for different
    // causes: no fill, an unknown unit and an empty id.
    LocalAdNetwork empty{"network", test::quickSource(0), test::shortPlayback()};
    empty.load(AdFormat::Rewarded, "reward-low", log.callbacks());
    empty.load(AdFormat::Rewarded, "nobody", log.callbacks());
    empty.load(AdFormat::Rewarded, "", log.callbacks());
    ASSERT_TRUE(runUntil(engine, [&] { return log.failures.size() == 3; }));
    EXPECT_EQ(log.loaded, 0);
    EXPECT_FALSE(empty.isLoaded(AdFormat::Rewarded, "reward-low"));
    // The interstitial units are not rewarded units.
    empty.load(AdFormat::Rewarded, "inter-low", log.callbacks());
    ASSERT_TRUE(runUntil(engine, [&] { return log.failures.size() == 4; }));
    EXPECT_EQ(log.failures.back(), "no such ad unit");
}

TEST_F(LocalAdNetworkTest, FillRateIsDrawnFromTheRunsSeedWithoutTouchingTheGamesRandom) {
    auto filledOf = [&](std::uint64_t seed) {
        Random::seed(seed);
        // A new network for each run, so that its draws start over from the seed just set.
        LocalAdNetwork half{"network", test::quickSource(0.5f), test::shortPlayback()};
        std::vector<bool> filled;
        for (int i = 0; i < 12; ++i) {
            LoadLog one;
            half.load(AdFormat::Interstitial, "inter-low", one.callbacks());
            // Waits for each answer before the next load, so the sequence does not depend on how
            // the threads happen to run, and the local log lives until its answer is in.
            EXPECT_TRUE(runUntil(engine, [&] { return one.loaded + one.failures.size() == 1; }));
            filled.push_back(one.loaded == 1);
        }
        return filled;
    };
    std::vector<bool> first = filledOf(7);
    // The first number the game draws after seed 7 and twelve loads. Further down the seed is set
    // again and a number drawn without any loads; equal values show that the ads use a separate
    // sequence.
    float gameDraw = Random::value();
    EXPECT_EQ(first, filledOf(7));
    Random::seed(7);
    EXPECT_EQ(Random::value(), gameDraw) << "the ads drew none of the game's numbers";
    EXPECT_NE(first, filledOf(8));
    // Both outcomes must occur among the twelve. If all were alike, comparing the sequences would
    // prove little.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(LocalAdNetworkTest, ANewerLoadOrADestroySupersedesALoadInFlight) {
    network.load(AdFormat::Interstitial, "inter-low", log.callbacks());
    network.load(AdFormat::Interstitial, "inter-low", log.callbacks());
    ASSERT_TRUE(runUntil(engine, [&] { return log.loaded == 1; }));
    // Time for the replaced first load to finish; had it still counted, loaded would become 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    engine.run(3);
    EXPECT_EQ(log.loaded, 1);

    network.load(AdFormat::Interstitial, "inter-medium", log.callbacks());
    // This one is still loading when it is destroyed, the next one is already loaded. Neither may
    // be available afterwards, and the first must not report.
    network.destroy(AdFormat::Interstitial, "inter-medium");
    network.destroy(AdFormat::Interstitial, "inter-low");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    engine.run(3);
    EXPECT_EQ(log.loaded, 1);
    EXPECT_FALSE(network.isLoaded(AdFormat::Interstitial, "inter-medium"));
    EXPECT_FALSE(network.isLoaded(AdFormat::Interstitial, "inter-low"));
}

TEST_F(LocalAdNetworkTest, ShowUsesTheAdUpAndRefusesWhatIsNotLoaded) {
    std::vector<std::string> failures;
    AdShowCallbacks refused;
    refused.failedToShow = [&](const std::string& e) { failures.push_back(e); };
    // The refusal is known at once from the return value, but the callback comes with the next
    // frame.
    EXPECT_FALSE(network.show(AdFormat::Interstitial, "inter-high", refused));
    engine.frame(1.f / 60.f);
    ASSERT_EQ(failures.size(), 1u);

    network.load(AdFormat::Interstitial, "inter-high", log.callbacks());
    network.load(AdFormat::Interstitial, "inter-low", log.callbacks());
    ASSERT_TRUE(runUntil(engine, [&] { return log.loaded == 2; }));
    EXPECT_TRUE(network.show(AdFormat::Interstitial, "inter-high", {}));
    // Showing uses the ad up right away, not when it is closed, so another show needs another
    // load.
    EXPECT_FALSE(network.isLoaded(AdFormat::Interstitial, "inter-high"));
    EXPECT_EQ(AdOverlay::instance().current()->unitId, "inter-high");
    // One ad at a time: the second stays loaded for later.
    EXPECT_FALSE(network.show(AdFormat::Interstitial, "inter-low", refused));
    // A show refused because the overlay is busy must not cost the loaded ad.
    EXPECT_TRUE(network.isLoaded(AdFormat::Interstitial, "inter-low"));
    engine.frame(1.f / 60.f);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(LocalAdNetworkTest, ResultsQueuedForADestroyedNetworkAreDropped) {
    {
        // The inner scope destroys the network before a frame can deliver the answer. The log and
        // the engine live on, so an answer that was delivered after all would show up in the
        // count.
        LocalAdNetwork shortLived{"network", test::quickSource(), test::shortPlayback()};
        shortLived.load(AdFormat::Interstitial, "inter-low", log.callbacks());
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // the result is queued now
    }
    engine.run(2);
    EXPECT_EQ(log.loaded, 0);
}

} // namespace
} // namespace sd
