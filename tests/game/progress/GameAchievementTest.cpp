/*
 * Tests how achievements count, finish, pay out and describe themselves. Progress lives in Prefs
 * under each achievement's own key as "counter:state", where state 0 is counting, 1 is waiting for
 * its reward and 2 is collected. Updates and collecting go through GameFlowData, which passes an
 * amount to the achievements of the matching kind, while the damage and description tests also use
 * a GameAchievement directly.
 */
#include "ProgressFixture.h"
#include "engine/platform/Log.h"

#include <limits>

using namespace sd;
using namespace sd::test;

namespace {

using Achievements = ProgressTest;

// Builds one pool entry in the shape makeFlow loads. The pref must differ between tiers, since it
// names the stored progress.
Json tier(int kind, int target, int reward, const std::string& pref) {
    return {{"achieID", kind}, {"achieAmount", target}, {"achieReward", reward}, {"achiePref", pref}};
}

// 9 stays under the target of 10; 3 more gives 12, which is kept whole rather than cut to 10 and
// is stored as "12:1".
TEST_F(Achievements, CountersRunUntilTheTargetThenStop) {
    GameFlowData& flow = makeFlow(Json::array({tier(2, 10, 100, "A:2:1")}));
    GameAchievement& bones = flow.achievementPool[0];

    flow.UpdateAchievement(2, 9);
    EXPECT_EQ(bones.currentState(), 0);
    EXPECT_FALSE(bones.CheckAchievement());
    flow.UpdateAchievement(2, 3);
    EXPECT_EQ(bones.currentState(), 1);
    EXPECT_EQ(Prefs::getString("A:2:1"), "12:1");

    flow.UpdateAchievement(2, 50); // waiting reward: nothing changes
    EXPECT_EQ(bones.currentPlayingAmount(), 12);
    flow.UpdateAchievement(3, 50); // another kind
    EXPECT_EQ(bones.currentPlayingAmount(), 12);
}

// The 250 coins paid for kind 0 are themselves counted by the kind 7 tier, so one collection moves
// two achievements.
TEST_F(Achievements, CollectingPaysOnceAndFeedsEarnCoins) {
    PlayerPersistentData& player = makePlayer();
    GameFlowData& flow = makeFlow(
        Json::array({tier(0, 1, 250, "A:0:1"), tier(0, 5, 900, "A:0:2"), tier(7, 1000, 10, "A:7:1")}));
    int refreshes = 0;
    flow.OnAchievementsChanged.add(this, [&] { ++refreshes; });

    flow.UpdateAchievement(0, 1);
    flow.TakeAchievement(0);
    EXPECT_EQ(player.Coin(), 250); // the unreached tier of the same kind pays nothing
    EXPECT_EQ(flow.achievementPool[0].currentState(), 2);
    EXPECT_EQ(flow.achievementPool[1].currentState(), 0);
    EXPECT_EQ(flow.achievementPool[2].currentPlayingAmount(), 250);
    EXPECT_EQ(flow.CountComplete(), 1);

    flow.TakeAchievement(0);
    EXPECT_EQ(player.Coin(), 250);
    flow.UpdateAchievement(0, 10); // collected tier stays where it stopped
    EXPECT_EQ(flow.achievementPool[0].currentPlayingAmount(), 1);
    EXPECT_EQ(flow.achievementPool[1].currentPlayingAmount(), 11);
    // A lower bound, because paying out also updates the coin tier and may raise further
    // refreshes.
    EXPECT_GE(refreshes, 4);
}

// The first 2,000,000,000 is still below the target, so the second is counted too. Their sum does
// not fit a signed 32-bit integer.
TEST_F(Achievements, CountersHold64BitTotals) {
    GameFlowData& flow = makeFlow(Json::array({tier(1, 2147483647, 1, "A:1:4")}));
    flow.UpdateAchievement(1, 2'000'000'000);
    flow.UpdateAchievement(1, 2'000'000'000);
    EXPECT_EQ(flow.achievementPool[0].currentPlayingAmount(), 4'000'000'000LL);
    EXPECT_EQ(flow.achievementPool[0].currentState(), 1);
}

TEST_F(Achievements, AHugeCounterHoldsAtThe64BitLimit) {
    GameFlowData& flow = makeFlow(Json::array({tier(1, 2147483647, 1, "A:1:4")}));
    // This is 7 below the 64-bit maximum, so adding 1000 must stop at the limit instead of
    // wrapping. The stored state 0 keeps the tier counting although it is past its target.
    Prefs::setString("A:1:4", "9223372036854775800:0"); // damaged, or very long played
    flow.UpdateAchievement(1, 1000);
    EXPECT_EQ(flow.achievementPool[0].currentPlayingAmount(), std::numeric_limits<long long>::max());
}

// Counter and state are read separately, so one bad half does not spoil the other: "x:1" keeps
// state 1, and "4:9" keeps counter 4 while the unknown state 9 becomes 0.
TEST_F(Achievements, DamagedProgressReadsItsBrokenPartsAsZero) {
    GameAchievement a{5, 10, 1, "A:5:1"};
    LogCapture log;
    for (auto [stored, counter, state] :
         {std::tuple{"7", 7LL, 0}, {"x:1", 0LL, 1}, {"4:9", 4LL, 0}, {"", 0LL, 0}}) {
        Prefs::setString("A:5:1", stored);
        EXPECT_EQ(a.currentPlayingAmount(), counter) << stored;
        EXPECT_EQ(a.currentState(), state) << stored;
    }
    EXPECT_TRUE(log.contains("A:5:1"));
    // The next update writes a well-formed pair again.
    a.UpdateAchievement(3);
    EXPECT_EQ(Prefs::getString("A:5:1"), "3:0");
}

TEST_F(Achievements, DescriptionsComeFromTheSelectedPack) {
    // The descriptions take their wording from the flow's language pack, so a flow has to exist
    // first.
    makeFlow();
    GameAchievement flips{5, 100, 1, "A:5:1"};
    EXPECT_EQ(flips.achieDesc(), "doflips");
    EXPECT_EQ(flips.detailDesc(), "Do 100 flips");
    EXPECT_EQ((GameAchievement{7, 1000, 1, "p"}).detailDesc(), "Earn 1000 coins");
    // Kind 42 is unknown and gets the placeholder text.
    EXPECT_EQ((GameAchievement{42, 1, 1, "p"}).detailDesc(), "Test Description");
}

} // namespace
