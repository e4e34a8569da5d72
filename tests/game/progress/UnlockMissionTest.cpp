/*
 * Checks how an unlock mission counts qualifying attempts and pays its reward. AddUnlock judges an
 * attempt by its score and vehicle and raises a counter stored in Prefs under the mission's own
 * key. Once the counter reaches requireTime, the item goes to the player's owned list or, for
 * COIN, coins are added to the balance. Tests that reach a payout therefore create a player first.
 */
#include "game/progress/UnlockMission.h"

#include "ProgressFixture.h"

#include <gmock/gmock.h>
#include <limits>

using namespace sd;
using namespace sd::test;

namespace {

using Missions = ProgressTest;

// For items unlockSID is the number that follows the type in the id, as in VEHICLE6. For COIN it
// is the number of coins to pay.
UnlockMission mission(MissionType type, int amount, int requireTime, SHOP_TYPE unlockType, int unlockSID) {
    UnlockMission m;
    m.missionType = type;
    m.amount = amount;
    m.requireTime = requireTime;
    m.unlockType = unlockType;
    m.unlockSID = unlockSID;
    return m;
}

// One attempt and the counter value expected after it.
struct Attempt {
    MissionType type;
    long long score;
    bool hasVehicle;
    int counted;
};

class MissionAttempts : public ProgressTest, public ::testing::WithParamInterface<Attempt> {};

TEST_P(MissionAttempts, CountOnlyQualifyingAttempts) {
    // Three attempts are required, so the single one below can move the counter but never
    // completes the mission.
    UnlockMission m = mission(GetParam().type, 500, 3, SHOP_TYPE::DOLL, 3);
    m.AddUnlock(GetParam().score, GetParam().hasVehicle);
    EXPECT_EQ(Prefs::getInt("UnlockMission:DOLL:3", 0), GetParam().counted);
}

// The score must be above the amount: 500 does not count, 501 does. A vehicle mission needs both
// the score and the vehicle, and a mission of type None counts nothing.
INSTANTIATE_TEST_SUITE_P(Missions, MissionAttempts,
                         ::testing::Values(Attempt{MissionType::Score, 500, false, 0},
                                           Attempt{MissionType::Score, 501, false, 1},
                                           Attempt{MissionType::ScoreWithVehicle, 501, false, 0},
                                           Attempt{MissionType::ScoreWithVehicle, 501, true, 1},
                                           Attempt{MissionType::ScoreWithVehicle, 500, true, 0},
                                           Attempt{MissionType::None, 100000, true, 0}));

TEST_F(Missions, UnlocksTheItemOnceEnoughAttemptsQualify) {
    PlayerPersistentData& player = makePlayer();
    UnlockMission m = mission(MissionType::Score, 100, 2, SHOP_TYPE::VEHICLE, 6);
    std::vector<std::pair<SHOP_TYPE, int>> completions;
    m.OnCompleteUnlockMission.add(this,
                                  [&](SHOP_TYPE type, int sid) { completions.emplace_back(type, sid); });

    EXPECT_EQ(m.prefKey(), "UnlockMission:VEHICLE:6");
    EXPECT_EQ(m.itemString(), "VEHICLE6");
    m.AddUnlock(101, false);
    EXPECT_FALSE(m.doneMission());
    EXPECT_FALSE(m.hasItemUnlocked());
    m.AddUnlock(101, false);
    EXPECT_TRUE(m.doneMission());
    EXPECT_TRUE(m.hasItemUnlocked());
    m.AddUnlock(101, false); // done missions keep counting; the owned list stays free of duplicates
    EXPECT_EQ(m.count(), 3);
    EXPECT_THAT(player.listShopItemOwned(), ::testing::ElementsAre("LEVEL0", "DOLL0", "VEHICLE6"));
    // The event is raised by each qualifying attempt from the goal onwards, here the second and
    // the third.
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(Missions, RequireTimeOneUnlocksOnTheFirstQualifyingAttempt) {
    PlayerPersistentData& player = makePlayer();
    UnlockMission m = mission(MissionType::ScoreWithVehicle, 0, 1, SHOP_TYPE::LEVEL, 4);
    // With an amount of 0, a score of 1 is the lowest that qualifies.
    m.AddUnlock(1, true);
    EXPECT_TRUE(player.hasShopItem("LEVEL4", 4));
}

TEST_F(Missions, CoinMissionsPayTheirCoinsOnce) {
    PlayerPersistentData& player = makePlayer();
    UnlockMission m = mission(MissionType::Score, 0, 1, SHOP_TYPE::COIN, 500);
    m.AddUnlock(10, false);
    // This attempt takes the counter past the goal of 1, so it pays nothing more.
    m.AddUnlock(10, false);
    EXPECT_EQ(player.Coin(), 500);
    EXPECT_FALSE(m.hasItemUnlocked());
    EXPECT_THAT(player.listShopItemOwned(), ::testing::ElementsAre("LEVEL0", "DOLL0"));
}

TEST_F(Missions, ToStringShowsTheTextAndProgress) {
    makeFlow();
    UnlockMission score = mission(MissionType::Score, 5000, 3, SHOP_TYPE::DOLL, 2);
    // Unlock raises the counter directly, without judging a score.
    score.Unlock();
    EXPECT_EQ(score.ToString(), "Score over 5000 points 3 times (1/3)");
    // Four more make the counter 5, but the text stops at the goal of 3.
    for (int i = 0; i < 4; ++i)
        score.Unlock();
    EXPECT_EQ(score.ToString(), "Score over 5000 points 3 times (3/3)") << "no further than its goal";
    EXPECT_EQ(mission(MissionType::ScoreWithVehicle, 800, 2, SHOP_TYPE::KIT, 1).ToString(),
              "Score over 800 points on a vehicle 2 times (0/2)");
    EXPECT_EQ(mission(MissionType::None, 1, 1, SHOP_TYPE::KIT, 1).ToString(), "No Data");
}

TEST_F(Missions, ACounterAtTheLimitStaysThereAndPaysNothingMore) {
    PlayerPersistentData& player = makePlayer();
    UnlockMission m = mission(MissionType::Score, 0, 1, SHOP_TYPE::COIN, 500);
    Prefs::setInt(m.prefKey(), std::numeric_limits<int>::max()); // damaged, or edited
    // Adding 1 to the largest int would overflow, and a negative counter would make the mission
    // look unfinished. The goal was passed long before, so no coins are due.
    m.AddUnlock(10, false);
    EXPECT_EQ(m.count(), std::numeric_limits<int>::max());
    EXPECT_TRUE(m.doneMission());
    EXPECT_EQ(player.Coin(), 0);
}

} // namespace
