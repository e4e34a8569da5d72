#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/DailyRewardRecord.h"
#include "game/screens/LoginItem.h"
#include "game/screens/RewardsFixture.h"

#include <limits>

using namespace sd;
using namespace sd::test;

namespace {

using DailyReward = RewardsTest;
using DailyRewardWithoutAds = RewardsWithoutAdsTest;

TEST_F(DailyReward, FreshInstallOffersDayZeroAndOneTokenThenCollectingStoresToday) {
    startMenu();
    EXPECT_TRUE(shown(daily->loginRewardPanel));
    EXPECT_EQ(daily->checkOrder, 0);
    EXPECT_EQ(player->Spin(), 1);
    LoginItem& first = *daily->listLoginItem[0];
    LoginItem& third = *daily->listLoginItem[2];
    EXPECT_EQ(first.lbDay->text, "Today");
    EXPECT_EQ(first.sprName->spriteName, "btn_honfg");
    EXPECT_EQ(third.lbDay->text, "Day 3");
    EXPECT_EQ(third.sprName->spriteName, "btn_xam");
    EXPECT_EQ(third.lbCoin->text, "+" + std::to_string(daily->listReward[2]));
    buttons->showBadges();
    EXPECT_TRUE(buttons->badgeDaily->activeSelf());

    third.ClickItem(); // any day collects today's reward
    EXPECT_EQ(player->Coin(), daily->listReward[0]);
    EXPECT_EQ(player->DailyReward(), "2027:1:5:0");
    EXPECT_FALSE(shown(daily->loginRewardPanel));
    buttons->showBadges();
    EXPECT_FALSE(buttons->badgeDaily->activeSelf());

    // Opening the panel again shows the day as collected and pays nothing more.
    daily->OpenGift();
    EXPECT_TRUE(shown(daily->groupCollected));
    EXPECT_FALSE(shown(daily->groupCollect));
    daily->CollectReward();
    EXPECT_EQ(player->Coin(), daily->listReward[0]);

    startMenu(); // the same day: no panel, no token
    EXPECT_FALSE(shown(daily->loginRewardPanel));
    EXPECT_EQ(player->Spin(), 1);
}

struct DayCase {
    const char* stored;
    bool offered;
    int dayIndex;
    const char* storedAfterStart; ///< The record once the menu has started.
};

// The menu starts on 5 January 2027 over a stored record.
TEST_F(DailyReward, TheStoredRecordDecidesTheOffer) {
    const DayCase cases[] = {
        {"2027:1:4:2", true, 3, "2027:1:4:2"},   // yesterday's day 3 → day 4
        {"2027:1:4:5", true, 0, "2027:1:4:5"},   // after the last day the cycle starts over
        {"2026:12:1:1", true, 2, "2026:12:1:1"}, // days without a visit do not reset the cycle
        {"2027:1:5:4", false, 4, "2027:1:5:4"},  // collected today
        {"2027:3:9:4", false, 4, "2027:1:5:4"},  // after today (clock set back): moved to today
        {"2027:1:4:-7", true, 0, "2027:1:4:-7"}, // an index outside the cycle starts it over
        {"garbage", true, 0, "garbage"},         // damaged: read as a fresh install
        {"2027:2:30:1", true, 0, "2027:2:30:1"}, // no such day
        {"2027:1:4", true, 0, "2027:1:4"},       // a field missing
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.stored);
        player->setDailyReward(c.stored);
        player->setDailySpinDay("");
        player->setSpin(0);
        startMenu("UI/MenuRewards");
        EXPECT_EQ(shown(daily->loginRewardPanel), c.offered);
        EXPECT_EQ(daily->checkOrder, c.dayIndex);
        EXPECT_EQ(daily->rewardWaiting(), c.offered);
        EXPECT_EQ(player->Spin(), c.offered ? 1 : 0);
        EXPECT_EQ(player->DailyReward(), c.storedAfterStart);
        if (c.offered) {
            daily->CollectReward();
            EXPECT_EQ(player->DailyReward(), "2027:1:5:" + std::to_string(c.dayIndex));
        }
    }
}

TEST_F(DailyReward, ATokenComesOncePerDayHoweverOftenTheMenuStartsUncollected) {
    player->setRewardedLevelPlayToday(9);
    startMenu("UI/MenuRewards");
    startMenu("UI/MenuRewards");
    startMenu("UI/MenuRewards");
    EXPECT_TRUE(shown(daily->loginRewardPanel));
    EXPECT_EQ(player->Spin(), 1);
    EXPECT_EQ(player->RewardedLevelPlayToday(), 0);
    player->setRewardedLevelPlayToday(4);
    startMenu("UI/MenuRewards");
    EXPECT_EQ(player->RewardedLevelPlayToday(), 4);

    setToday("2027-01-06"); // still uncollected the next day: the same day index, and that day's token
    startMenu("UI/MenuRewards");
    EXPECT_EQ(daily->checkOrder, 0);
    EXPECT_EQ(player->Spin(), 2);
    EXPECT_EQ(player->RewardedLevelPlayToday(), 0);
}

TEST_F(DailyReward, AClockSetBackPaysNothingTodayAndGoesOnTomorrow) {
    setToday("2027-06-01");
    startMenu("UI/MenuRewards");
    daily->CollectReward(); // day 0 on 1 June
    setToday("2027-01-05");
    startMenu("UI/MenuRewards");
    EXPECT_FALSE(shown(daily->loginRewardPanel));
    EXPECT_EQ(player->Coin(), daily->listReward[0]);
    EXPECT_EQ(player->Spin(), 1);
    setToday("2027-01-06");
    startMenu("UI/MenuRewards");
    EXPECT_TRUE(shown(daily->loginRewardPanel));
    EXPECT_EQ(daily->checkOrder, 1);
    EXPECT_EQ(player->Spin(), 2);
}

TEST_F(DailyReward, AWatchedAdPaysDoubleOnce) {
    startMenu();
    daily->CollectX2Reward();
    services->watchAndClose();
    EXPECT_EQ(player->Coin(), 2 * daily->listReward[0]);
    EXPECT_EQ(player->DailyReward(), "2027:1:5:0");
    EXPECT_FALSE(shown(daily->loginRewardPanel));
    daily->CollectX2Reward(); // collected: no second ad, no second payment
    EXPECT_FALSE(services->overlay().isShowing());
}

TEST_F(DailyReward, TheOpenPanelFollowsANewLanguage) {
    startMenu();
    flow->setLanguage("German");
    EXPECT_EQ(daily->listLoginItem[0]->lbDay->text, "Heute");
    EXPECT_EQ(daily->listLoginItem[2]->lbDay->text, "Tag 3");
    // A fixed caption of the panel, filled from the packs rather than by the controller.
    Transform* collect = daily->buttonCollect->transform().find("Caption");
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->gameObject().getComponent<UILabel>()->text, "Abholen");
}

// A balance or token count at its limit (a damaged or a very long-played store) stays there instead of
// wrapping round to a negative number.
TEST_F(DailyReward, ABalanceAndTokensAtTheirLimitStayThere) {
    constexpr int most = std::numeric_limits<int>::max();
    player->setCoin(most - 50);
    player->setSpin(most);
    startMenu("UI/MenuRewards");
    EXPECT_EQ(player->Spin(), most);
    daily->CollectReward();
    EXPECT_EQ(player->Coin(), most);
    EXPECT_EQ(player->DailyReward(), "2027:1:5:0");
}

TEST_F(DailyRewardWithoutAds, DoubleWithoutAReadyAdPaysNothingAndKeepsThePanel) {
    startMenu();
    daily->CollectX2Reward();
    services->settle();
    EXPECT_EQ(player->Coin(), 0);
    EXPECT_EQ(player->DailyReward(), DailyRewardRecord::fresh);
    EXPECT_TRUE(shown(daily->loginRewardPanel));
    EXPECT_TRUE(daily->rewardWaiting());
}

} // namespace
