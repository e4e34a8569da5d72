/*
 * Checks the coin bonus that becomes ready after five minutes of real time: its countdown text,
 * its panel, the payment and the doubled payment for a watched ad. The fixture supplies the menu
 * and a clock that the tests move by hand, so no test really waits. The controller holds the
 * amount and the wait, while the menu's bonus screen only shows and collects them, which is why a
 * wait survives a new menu.
 */
#include "engine/ui/UILabel.h"
#include "game/screens/RewardsFixture.h"

#include <limits>

using namespace sd;
using namespace sd::test;

namespace {

using OnlineBonus = RewardsTest;
using OnlineBonusWithoutAds = RewardsWithoutAdsTest;

TEST_F(OnlineBonus, ReadyAfterFiveMinutesOfRealTimeThenPaysOnce) {
    EXPECT_GE(bonusController->nextReward, 1000);
    EXPECT_LE(bonusController->nextReward, 4999);
    startMenu();
    atRealSeconds(10);
    // Restarts the wait at second 10, so the reward is due at second 310.
    bonusController->CreateNewReward();
    bonus->ShowTime();
    EXPECT_EQ(bonus->lbTime->text, "05:00");
    bonus->OpenPanelOnlineBonus(); // not ready: stays closed
    EXPECT_FALSE(shown(bonus->panelOnlineBonus));
    atRealSeconds(11);
    bonus->ShowTime();
    EXPECT_EQ(bonus->lbTime->text, "04:59");

    atRealSeconds(310);
    // ShowTime is not called this time: the running frames have to update the label and the badge.
    runFor(0.3f);
    EXPECT_EQ(bonus->lbTime->text, "Reward is READY!");
    EXPECT_TRUE(buttons->badgeOnline->activeSelf());
    // Read before collecting, because TakeReward starts the next wait.
    int amount = bonusController->nextReward;
    bonus->OpenPanelOnlineBonus();
    EXPECT_TRUE(shown(bonus->panelOnlineBonus));
    EXPECT_FALSE(shown(bonus->panelMenu));
    EXPECT_EQ(bonus->lbAmount->text, "You got " + std::to_string(amount));

    bonus->TakeReward();
    bonus->TakeReward(); // the next wait has begun: nothing more
    EXPECT_EQ(player->Coin(), amount);
    EXPECT_FALSE(shown(bonus->panelOnlineBonus));
    EXPECT_TRUE(shown(bonus->panelMenu));
    EXPECT_TRUE(bonus->isCounting); // the next wait shows on the button
    EXPECT_FALSE(bonusController->canGetReward());
}

TEST_F(OnlineBonus, ABalanceAtItsLimitStaysThere) {
    // Only 10 coins fit below the limit and a reward is at least 1000, so a plain addition would
    // overflow.
    player->setCoin(std::numeric_limits<int>::max() - 10);
    startMenu();
    atRealSeconds(310);
    bonus->OpenPanelOnlineBonus();
    bonus->TakeReward();
    EXPECT_EQ(player->Coin(), std::numeric_limits<int>::max());
}

TEST_F(OnlineBonus, TheWaitGoesOnAcrossMenuStarts) {
    startMenu();
    Clock::advance(200);
    startMenu();
    runFor(0.2f);
    // Of 300 seconds 200 have passed, and the few frames run since take the rest just below 100.
    EXPECT_EQ(bonus->lbTime->text, "01:39");
}

TEST_F(OnlineBonus, AWatchedAdPaysDouble) {
    Clock::advance(300);
    startMenu();
    int amount = bonusController->nextReward;
    bonus->OpenPanelOnlineBonus();
    bonus->TakeRewardx2();
    // The doubled amount is due only once the ad has been watched and closed.
    services->watchAndClose();
    EXPECT_EQ(player->Coin(), 2 * amount);
    EXPECT_FALSE(bonusController->canGetReward());
}

TEST_F(OnlineBonusWithoutAds, DoubleWithoutAReadyAdPaysNothingAndKeepsThePanel) {
    Clock::advance(300);
    startMenu();
    bonus->OpenPanelOnlineBonus();
    bonus->TakeRewardx2();
    services->settle();
    EXPECT_EQ(player->Coin(), 0);
    EXPECT_TRUE(shown(bonus->panelOnlineBonus));
    // The reward is still there, so the player can go on to take the single amount.
    EXPECT_TRUE(bonusController->canGetReward());
}

} // namespace
