/*
 * Exercises the path in which a rewarded ad, watched to its end, hands a locked level to
 * GameFlowData as a free trial. SetUp builds the player, the flow data, a menu and one entry for a
 * level of 900 coins, then waits for an ad to be ready. The tests start the ad through the entry,
 * end it with services.watchAndClose and read the outcome from the flow data.
 */
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/LevelItemUI.h"
#include "game/screens/MenuUIController.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace sd;
using namespace sd::test;

namespace {

// A locked level entry whose video button offers one trial play for a rewarded ad.
class LevelTrialPlay : public ::testing::Test {
protected:
    void SetUp() override {
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        Resources::add(
            "Test/Level4",
            {{"name", "Level4"},
             {"components", {{{"type", "Level"}, {"levelID", 4}, {"price", 900}, {"levelName", "Far"}}}}});
        flow = &GameObject::create("GameFlowData").addComponent<GameFlowData>();
        menu = &GameObject::create("Menu").addComponent<MenuUIController>();
        GameObject& entry = GameObject::create("Entry");
        entry.setActive(false); // awake runs once the references are in place
        GameObject& video = GameObject::create("Video", &entry.transform());
        video.addComponent<UIButton>();
        item = &entry.addComponent<LevelItemUI>();
        item->videoButton = Ref<GameObject>(video);
        item->locker = Ref<GameObject>(GameObject::create("Locker", &entry.transform()));
        entry.setActive(true);
        item->setItem(4, "Far", 900, *menu, TemplateRef{"Test/Level4"});
        // Bounded, so an ad that never becomes ready fails the assertion below instead of hanging
        // the run.
        for (int i = 0; i < 500 && !services.bridge->canShowRewardHigh(); ++i)
            services.settle();
        ASSERT_TRUE(services.bridge->canShowRewardHigh());
    }

    Services services;
    PlayerPersistentData* player = nullptr;
    GameFlowData* flow = nullptr;
    MenuUIController* menu = nullptr;
    LevelItemUI* item = nullptr;
};

} // namespace

TEST_F(LevelTrialPlay, AWatchedAdPlaysTheLevelOnceWithoutBuyingIt) {
    ASSERT_TRUE(item->videoButton->activeSelf()) << "the balance is below the price";
    // The test assigns no handler itself, so this also proves that the entry wired its video
    // button.
    item->videoButton->getComponent<UIButton>()->onClick();
    services.watchAndClose();
    EXPECT_EQ(flow->levelPrefab.path, "Test/Level4");
    EXPECT_TRUE(flow->isFreeTrial);
    // A trial must leave no trace of a purchase: the item stays unowned and the locker stays
    // visible.
    EXPECT_FALSE(player->hasShopItem("LEVEL4", 4));
    EXPECT_TRUE(item->locker->activeSelf());
}

TEST_F(LevelTrialPlay, AnAdClosedEarlyPlaysNothing) {
    // A known starting path, so that an untouched value can be told from one set by the trial.
    flow->levelPrefab = TemplateRef{"Level/Level0"};
    item->watchVideoFreeTrial();
    services.watchAndClose(0.5f);
    EXPECT_EQ(flow->levelPrefab.path, "Level/Level0");
    EXPECT_FALSE(flow->isFreeTrial);
}
