/*
 * Checks how the player's coins, owned items, best scores and switches are stored and read back.
 * Each test starts from an empty preference store, creates the player component and works from two
 * sides: it calls the player's methods and looks at the raw keys, or writes raw, often damaged
 * values and reads them through the player. Exact stored strings matter here, because owned ids
 * and best scores are each joined with "-" into one string.
 */
#include "ProgressFixture.h"
#include "engine/platform/Log.h"
#include "engine/scene/StateDump.h"

#include <functional>
#include <gmock/gmock.h>
#include <limits>

using namespace sd;
using namespace sd::test;
using ::testing::ElementsAre;

namespace {

using PlayerData = ProgressTest;

// A tier of kind 7, which advances by coins gained. The caller picks the target, so a huge one
// keeps the tier unfinished for the whole test.
Json earnCoinsTier(int target) {
    return {{"achieID", 7}, {"achieAmount", target}, {"achieReward", 10}, {"achiePref", "Achievement:7:1"}};
}

// The test writes no key before these reads, so they show the getters' own defaults. The DOLL
// count is 0 even though the default list reports DOLL0 as owned.
TEST_F(PlayerData, FreshInstallReadsTheDefaults) {
    PlayerPersistentData& player = makePlayer();
    EXPECT_EQ(player.Coin(), 0);
    EXPECT_EQ(player.Spin(), 0);
    EXPECT_THAT(player.listShopItemOwned(), ElementsAre("LEVEL0", "DOLL0"));
    EXPECT_EQ(player.getBestScore(0), 0);
    EXPECT_EQ(player.getBestScore(7), 0);
    EXPECT_TRUE(player.Sound());
    EXPECT_TRUE(player.Slow());
    EXPECT_EQ(player.RewardedLevelPlayToday(), 0);
    EXPECT_EQ(player.DailyReward(), "2017:12:20:-1");
    EXPECT_EQ(player.getCountShopItemOfType("DOLL"), 0); // never written
}

TEST_F(PlayerData, SwitchesAreStoredAsOneOrZero) {
    PlayerPersistentData& player = makePlayer();
    player.setSound(false);
    player.setSlow(true);
    // The fallback of -1 differs from both stored values, so a missing key cannot pass for a
    // switch that is off.
    EXPECT_EQ(Prefs::getInt("Sound", -1), 0);
    EXPECT_EQ(Prefs::getInt("Slow", -1), 1);
    EXPECT_FALSE(player.Sound());
}

TEST_F(PlayerData, OwnedListDropsDuplicatesAndUnlockAppends) {
    PlayerPersistentData& player = makePlayer();
    player.unlockItem("DOLL3");
    EXPECT_EQ(Prefs::getString("ShopItemOwned"), "LEVEL0-DOLL0-DOLL3");

    Prefs::setString("ShopItemOwned", "DOLL0-DOLL0-LEVEL0");
    EXPECT_THAT(player.listShopItemOwned(), ElementsAre("DOLL0", "LEVEL0"));
    // Unlocking an owned item still appends it to the cleaned list, so the raw string holds DOLL0
    // twice again. The count ignores the repeat and stays 1.
    player.unlockItem("DOLL0");
    EXPECT_EQ(Prefs::getString("ShopItemOwned"), "DOLL0-LEVEL0-DOLL0");
    EXPECT_EQ(player.getCountShopItemOfType("DOLL"), 1);
}

TEST_F(PlayerData, HasShopItemMatchesWholeIds) {
    PlayerPersistentData& player = makePlayer();
    player.unlockItem("LEVEL10");
    EXPECT_TRUE(player.hasShopItem("LEVEL10", 10));
    // "LEVEL1" is a prefix of "LEVEL10": a plain text search in the joined string would wrongly
    // find it.
    EXPECT_FALSE(player.hasShopItem("LEVEL1", 1));

    Prefs::setString("ShopItemOwned", "");
    // The list is empty, so it is the second argument of -1 that makes VEHICLE6 count as owned.
    // DOLL1 with 1 needs an entry in the list or UnlockAll.
    EXPECT_TRUE(player.hasShopItem("VEHICLE6", -1));
    EXPECT_FALSE(player.hasShopItem("DOLL1", 1));
    player.UnlockAll = true;
    EXPECT_TRUE(player.hasShopItem("DOLL1", 1));
}

TEST_F(PlayerData, TheFreeLevelAndStarterDollAreOwnedWhateverTheListSays) {
    PlayerPersistentData& player = makePlayer();
    LogCapture log;
    Prefs::setString("ShopItemOwned", "PROP3-KIT1");
    EXPECT_TRUE(player.hasShopItem("LEVEL0", 0));
    EXPECT_TRUE(player.hasShopItem("DOLL0", 0));
    // The two missing ids are put in front of the stored ones, and the read logs the repair.
    EXPECT_THAT(player.listShopItemOwned(), ElementsAre("LEVEL0", "DOLL0", "PROP3", "KIT1"));
    EXPECT_TRUE(log.contains("LEVEL0"));
    player.unlockItem("KIT2"); // the next write repairs the list
    EXPECT_EQ(Prefs::getString("ShopItemOwned"), "LEVEL0-DOLL0-PROP3-KIT1-KIT2");
}

// 50,000 stored entries, every id twice: reading them must not compare each with all the others.
TEST_F(PlayerData, ALongDamagedOwnedListIsReadIntoASet) {
    PlayerPersistentData& player = makePlayer();
    std::string stored;
    for (int i = 0; i < 50'000; ++i)
        stored += "PROP" + std::to_string(i % 25'000) + "-";
    Prefs::setString("ShopItemOwned", stored);
    // 25,000 different PROP ids plus LEVEL0 and DOLL0, which the string lacks. The empty entry
    // after the last "-" must not count.
    EXPECT_EQ(player.listShopItemOwned().size(), 25'002u);
    EXPECT_EQ(player.getCountShopItemOfType("PROP"), 25'000);
    // Two shop lists' worth of ownership tests.
    int owned = 0;
    // The PROP numbers run from 0 to 49,750 in steps of 250. Only those below 25,000 are stored,
    // so i from 0 to 99 gives 100 hits, and no VEHICLE adds one.
    for (int i = 0; i < 200; ++i)
        owned += player.hasShopItem("PROP" + std::to_string(i * 250), i) +
                 player.hasShopItem("VEHICLE" + std::to_string(i), i);
    EXPECT_EQ(owned, 100);
    // An unlock after many lookups must be visible at once, whatever those lookups have kept in
    // memory.
    player.unlockItem("KIT1");
    EXPECT_TRUE(player.hasShopItem("KIT1", 1));
    EXPECT_EQ(player.listShopItemOwned().size(), 25'003u);
}

TEST_F(PlayerData, CoinChangesRaiseTheEventAndReportGainsToEarnCoins) {
    GameFlowData& flow = makeFlow(Json::array({earnCoinsTier(1000000)}));
    PlayerPersistentData& player = makePlayer();
    std::vector<int> balances;
    player.OnCoinChange.add(this, [&](int coin) { balances.push_back(coin); });

    player.setCoin(100);
    player.setCoin(150);
    // The gains add up: 0 to 100 gives 100, and 100 to 150 gives 50 more.
    EXPECT_EQ(flow.achievementPool[0].currentPlayingAmount(), 150);
    player.setCoin(120); // a spend reports nothing
    EXPECT_EQ(flow.achievementPool[0].currentPlayingAmount(), 150);
    EXPECT_THAT(balances, ElementsAre(100, 150, 120));
}

// No GameFlowData exists here, so a gain has no achievement to report to and must still be stored.
TEST_F(PlayerData, CoinChangesWithoutGameFlowDataStillStore) {
    PlayerPersistentData& player = makePlayer();
    player.setCoin(40);
    EXPECT_EQ(player.Coin(), 40);
}

TEST_F(PlayerData, CheckBuyPaysOnlyWhatTheBalanceCovers) {
    PlayerPersistentData& player = makePlayer();
    int events = 0;
    player.OnCoinChange.add(this, [&](int) { ++events; });

    // Written through Prefs instead of setCoin, which would raise the event and spoil the count of
    // what checkBuy does.
    Prefs::setInt("Coin", 99);
    EXPECT_FALSE(player.checkBuy(100));
    EXPECT_EQ(player.Coin(), 99);
    EXPECT_EQ(events, 0);

    Prefs::setInt("Coin", 100);
    // A balance equal to the price is enough. The payment leaves 0 and raises the event once.
    EXPECT_TRUE(player.checkBuy(100));
    EXPECT_EQ(player.Coin(), 0);
    EXPECT_EQ(events, 1);
}

TEST_F(PlayerData, SetBestScoreKeepsTheHighestPerLevel) {
    PlayerPersistentData& player = makePlayer();
    EXPECT_FALSE(player.setBestScore(0, 0)); // the default entry already holds 0
    // A level without an entry accepts any first score, even 0. After that an equal score is no
    // longer a best.
    EXPECT_TRUE(player.setBestScore(5, 0));
    EXPECT_FALSE(player.setBestScore(5, 0));
    // The space comes from the default entry for level 0. It stays until that level gets a new
    // best, which rewrites the entry as "0:300" in the same place.
    EXPECT_EQ(Prefs::getString("BestScore"), " 0:0-5:0");
    EXPECT_TRUE(player.setBestScore(0, 300));
    EXPECT_FALSE(player.setBestScore(0, 299));
    EXPECT_EQ(Prefs::getString("BestScore"), "0:300-5:0");
    EXPECT_EQ(player.getBestScore(0), 300);
}

TEST_F(PlayerData, BestScoresBeyondThe32BitRangeStillReadBack) {
    PlayerPersistentData& player = makePlayer();
    EXPECT_TRUE(player.setBestScore(2, 5'000'000'000LL));
    EXPECT_EQ(player.getBestScore(2), 2147483647);
    // 5,000,000,000 was stored as 2147483647. This score is cut to the same limit, so it does not
    // beat it.
    EXPECT_FALSE(player.setBestScore(2, 6'000'000'000LL));
    // "-" joins the entries: a negative number must never be written.
    EXPECT_FALSE(player.setBestScore(-1, 10));
    // A negative score is raised to 0 and stored, while a negative level is refused altogether.
    EXPECT_TRUE(player.setBestScore(3, -10));
    EXPECT_THAT(player.BestScore(), ElementsAre(" 0:0", "2:2147483647", "3:0"));
}

// A stored list with one damaged entry, the level to look up in it, and the best score that lookup
// must give.
struct BadBestScore {
    const char* stored;
    int level;
    int expectedBest;
};

class DamagedBestScore : public ProgressTest, public ::testing::WithParamInterface<BadBestScore> {};

TEST_P(DamagedBestScore, ReadsAsDefaultAndLaterWritesKeepEveryParsedEntry) {
    PlayerPersistentData& player = makePlayer();
    Prefs::setString("BestScore", GetParam().stored);
    LogCapture log;
    EXPECT_EQ(player.getBestScore(GetParam().level), GetParam().expectedBest);
    // The capture starts after the string is stored, so a line in it comes from the read.
    EXPECT_FALSE(log.lines().empty());

    // No list below holds level 9, so this adds an entry to a damaged list. Levels 1 and 4, on
    // either side of the damage, must survive the rewrite.
    EXPECT_TRUE(player.setBestScore(9, 70));
    EXPECT_EQ(player.getBestScore(1), 11);
    EXPECT_EQ(player.getBestScore(4), 44);
    EXPECT_EQ(player.getBestScore(9), 70);
}

// Each string puts a different kind of damage between two good entries. A stored score too large
// for an int reads as 0, although a new score of that size is cut to the limit. In the last string
// "--" is an empty entry, not the start of a level -4.
INSTANTIATE_TEST_SUITE_P(PlayerData, DamagedBestScore,
                         ::testing::Values(BadBestScore{"1:11-garbage-4:44", 3, 0},
                                           BadBestScore{"1:11-3:lots-4:44", 3, 0},
                                           BadBestScore{"1:11-x:5-4:44", 3, 0},
                                           BadBestScore{"1:11-3:99999999999-4:44", 3, 0},
                                           BadBestScore{"1:11--4:44", 3, 0}));

TEST_F(PlayerData, DamagedScoreOfALevelIsReplacedByItsNextBest) {
    PlayerPersistentData& player = makePlayer();
    Prefs::setString("BestScore", "1:11-3:lots-4:44");
    // An unreadable score counts as no score, so 5 is accepted. It replaces the damaged entry
    // where it stood, without adding a second one for level 3.
    EXPECT_TRUE(player.setBestScore(3, 5));
    EXPECT_EQ(Prefs::getString("BestScore"), "1:11-3:5-4:44");
}

TEST_F(PlayerData, DamagedCoinsAndOwnedEntriesRecover) {
    PlayerPersistentData& player = makePlayer();
    LogCapture log;
    Prefs::setInt("Coin", -20);
    EXPECT_EQ(player.Coin(), 0);
    // The read itself wrote the 0 back; without that the key would still hold -20.
    EXPECT_EQ(Prefs::getInt("Coin", -1), 0);

    Prefs::setString("Coin", "many");
    EXPECT_EQ(player.Coin(), 0);
    EXPECT_TRUE(log.contains("Coin"));
    EXPECT_EQ(Prefs::getInt("Coin", -1), 0);

    Prefs::setString("ShopItemOwned", "LEVEL0--DOLL0-");
    EXPECT_THAT(player.listShopItemOwned(), ElementsAre("LEVEL0", "DOLL0"));
    player.unlockItem("KIT2");
    // An id containing "-" would fall apart into two entries at the next read, and an empty id
    // would leave an empty entry. Both are refused, so only KIT2 is added.
    player.unlockItem("BAD-ID");
    player.unlockItem("");
    EXPECT_EQ(Prefs::getString("ShopItemOwned"), "LEVEL0-DOLL0-KIT2");
}

// A damaged or edited value reads as the nearest sensible number, is written back, and is logged once.
TEST_F(PlayerData, OddCoinValuesReadAsTheNearestWholeNumberOnce) {
    PlayerPersistentData& player = makePlayer();
    struct Case {
        const char* name;
        std::function<void()> store;
        int reads;
    };
    std::vector<Case> cases = {
        {"text number", [] { Prefs::setString("Coin", " 77 "); }, 77},
        {"fraction", [] { Prefs::setFloat("Coin", 12.9f); }, 12},
        {"beyond 32 bits", [] { Prefs::setFloat("Coin", 3e10f); }, std::numeric_limits<int>::max()},
        {"not a number", [] { Prefs::setString("Coin", "lots"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        LogCapture log;
        // The first read stores the repaired number, so the other 49 find a good value and log
        // nothing.
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(player.Coin(), c.reads);
        EXPECT_EQ(log.lines().size(), 1u);
        // Compared as Json, so the key must now hold a number and no longer the text " 77 ".
        EXPECT_EQ(Prefs::value("Coin"), Json(c.reads));
    }
}

TEST_F(PlayerData, CoinArithmeticHoldsAtTheLimits) {
    PlayerPersistentData& player = makePlayer();
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        int balance;
        long long added;
        int result;
    };
    // Results are held between 0 and the largest int. In the third case 100 plus the largest long
    // long would overflow even 64 bits, so the limit cannot simply be applied to the finished sum.
    for (Case c : {Case{most - 5, 100, most}, Case{10, -100, 0},
                   Case{100, std::numeric_limits<long long>::max(), most},
                   Case{100, std::numeric_limits<long long>::min(), 0}, Case{most, 1, most}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.added));
        player.setCoin(c.balance);
        player.addCoin(c.added);
        EXPECT_EQ(player.Coin(), c.result);
    }
    player.setCoin(most);
    EXPECT_TRUE(player.checkBuy(-10)); // a negative price (a damaged template) cannot wrap the balance
    EXPECT_EQ(player.Coin(), most);
}

TEST_F(PlayerData, BuyItemPaysAndOwnsOnlyWhenTheBalanceCovers) {
    PlayerPersistentData& player = makePlayer();
    player.setCoin(99);
    // One coin short: neither half of the purchase may happen, so the coins stay and the item is
    // not owned.
    EXPECT_FALSE(player.buyItem("PROP3", 100));
    EXPECT_EQ(player.Coin(), 99);
    EXPECT_FALSE(player.hasShopItem("PROP3", 3));
    player.setCoin(100);
    EXPECT_TRUE(player.buyItem("PROP3", 100));
    EXPECT_EQ(player.Coin(), 0);
    EXPECT_TRUE(player.hasShopItem("PROP3", 3));
}

TEST_F(PlayerData, OneInstanceSurvivesSceneLoadsAndDuplicatesDestroyThemselves) {
    PlayerPersistentData& first = makePlayer();
    engine.scenes().resetActive("next");
    // A second player in the new active scene, while the first lives on in the persistent one. The
    // frame that follows gives the duplicate time to be destroyed.
    makePlayer();
    engine.frame(1.f / 60);

    EXPECT_EQ(PlayerPersistentData::instance().get(), &first);
    EXPECT_EQ(engine.scenes().active().findObjectOfType<PlayerPersistentData>(), nullptr);
    EXPECT_NE(engine.scenes().persistent().findObject("PlayerPersistentData"), nullptr);

    first.setCoin(12);
    Json dump = StateDump::collect();
    EXPECT_EQ(dump["coins"], 12);
    EXPECT_EQ(dump["owned"], Json::array({"LEVEL0", "DOLL0"}));
}

} // namespace
