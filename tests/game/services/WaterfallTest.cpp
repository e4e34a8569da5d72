/*
 * Checks which ad source a waterfall call puts on screen and how often its callback runs. Tables
 * of setups switch units and fill rates on or off, and each case builds fresh services so that no
 * loaded ad or pacing time carries over. The later tests cover a call with nothing ready and the
 * moment at which each source pays a reward.
 */
#include "game/services/Waterfall.h"

#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using test::AdSetup;
using test::Services;

// The setups are filled in member order: interstitial units, rewarded units, network fill,
// mediation fill. Units run low, medium, high. Members left out keep their defaults, but a {}
// written for a list replaces it with no units, so {{}, {"reward-low"}, 1, 0} has one rewarded
// unit, a network that fills and a mediation that does not.
struct WaterfallCase {
    const char* name;
    AdSetup setup;
    const char* shows; // the unit on screen, "" for none
};

// Which sources are ready decides which one shows: high unit, mediation, medium unit, low unit.
TEST(WaterfallTest, InterstitialTriesTheSourcesInOrder) {
    const std::vector<WaterfallCase> cases{
        {"everything ready", {}, "inter-high"},
        {"no high unit", {{"inter-low", "inter-medium", ""}}, "medinter"},
        {"no high unit, mediation did not fill",
         {{"inter-low", "inter-medium", ""}, {}, 1, 0},
         "inter-medium"},
        {"only the low unit", {{"inter-low", "", ""}, {}, 1, 0}, "inter-low"},
        {"network did not fill", {{"inter-low", "inter-medium", "inter-high"}, {}, 0, 1}, "medinter"},
        {"nothing filled", {{"inter-low", "inter-medium", "inter-high"}, {}, 0, 0}, ""},
    };
    for (const WaterfallCase& c : cases) {
        Services services(c.setup);
        // Passes the interstitial pacing, which would otherwise refuse a loaded ad.
        services.runGameSeconds(46);
        int closes = 0;
        bool shown = ShowInterstitialWaterfall([&] { ++closes; });
        EXPECT_EQ(services.showingUnit(), c.shows) << c.name;
        // The first character is the terminator when no unit is expected, so the comparison gives
        // false for that case.
        EXPECT_EQ(shown, *c.shows != 0) << c.name;
        if (shown) services.watchAndClose();
        // Extra frames give a repeated callback time to show up in the count.
        services.run(5);
        EXPECT_EQ(closes, shown ? 1 : 0) << c.name;
    }
}

TEST(WaterfallTest, RewardedTriesTheSourcesInOrderWithoutPacing) {
    const std::vector<WaterfallCase> cases{
        {"everything ready", {}, "reward-high"},
        {"no high unit", {{}, {"reward-low", "reward-medium", ""}}, "medreward"},
        {"no high unit, mediation did not fill",
         {{}, {"reward-low", "reward-medium", ""}, 1, 0},
         "reward-medium"},
        {"only the low unit", {{}, {"reward-low"}, 1, 0}, "reward-low"},
        {"network did not fill", {{}, {"reward-low", "reward-medium", "reward-high"}, 0, 1}, "medreward"},
        {"nothing filled", {{}, {"reward-low"}, 0, 0}, ""},
    };
    for (const WaterfallCase& c : cases) {
        Services services(c.setup);
        int paid = 0;
        bool shown = ShowRewardedWaterfall([&] { ++paid; }); // at game time 0: rewarded ads are not paced
        EXPECT_EQ(services.showingUnit(), c.shows) << c.name;
        // Without an argument the ad is skipped to its end before it is closed, so the reward is
        // earned from either source.
        if (shown) services.watchAndClose();
        services.run(5);
        EXPECT_EQ(paid, shown ? 1 : 0) << c.name;
    }
}

TEST(WaterfallTest, NothingReadyAsksBothSourcesToLoad) {
    // Both fill rates are 0, so the units exist but their loads bring no ad.
    Services services({{"inter-low"}, {"reward-low"}, 0, 0});
    int calls = 0;
    EXPECT_FALSE(ShowRewardedWaterfall([&] { ++calls; }));
    services.runGameSeconds(46);
    EXPECT_FALSE(ShowInterstitialWaterfall([&] { ++calls; }));
    // Lets loads finish after the refusals; a callback kept from a refused call would have its
    // chance to run here.
    services.settle();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(services.overlay().isShowing());
}

TEST(WaterfallTest, NetworkRewardedPaysOnlyAfterItsPaidReportWhileMediationPaysOnClose) {
    struct Case {
        AdSetup setup;
        const char* source;
        int paidWhenClosedEarly;
    };
    // The first setup shows the network's ad, the second leaves the rewarded show to the
    // mediation.
    for (const Case& c : {Case{AdSetup{}, "network", 0}, Case{AdSetup{{}, {""}, 1, 1}, "mediation", 1}}) {
        Services services(c.setup);
        int paid = 0;
        ASSERT_TRUE(ShowRewardedWaterfall([&] { ++paid; }));
        EXPECT_EQ(services.overlay().current()->source, c.source);
        services.watchAndClose(1); // closed a second before the end
        EXPECT_EQ(paid, c.paidWhenClosedEarly) << c.source;
        services.settle();
        // Needs a new ad, loaded after the first one closed.
        ASSERT_TRUE(ShowRewardedWaterfall([&] { ++paid; })) << c.source;
        // Runs 132 frames, just past the 120 of a 2 s ad, so it ends by playing and not by a skip.
        services.watchAndClose(2.2f);
        services.run(5);
        // The count includes the first show: 0 + 1 for the network, 1 + 1 for the mediation.
        EXPECT_EQ(paid, c.paidWhenClosedEarly + 1) << c.source << ": watched to the end, paid once";
    }
}

} // namespace
} // namespace sd
