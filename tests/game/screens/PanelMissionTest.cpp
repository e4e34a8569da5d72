/*
 * Checks the panel that announces a mission: its description, its reward text and colour, the tick
 * for a finished mission, and the slide in and out. The panel is put together in code, with its
 * labels, tick and tween assigned by hand before any call. ShowMission fills the widgets and
 * starts the tween forward, and TweenBack later reverses it after a delay.
 */
#include "game/screens/PanelMission.h"

#include "ScreensFixture.h"
#include "engine/platform/Locale.h"
#include "engine/scene/Template.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/UnlockMission.h"

using namespace sd;
using namespace sd::test;

namespace {

class PanelMissionTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Locale::setOverride("English");
        // A mission names its reward level by number only, so level 7 must be registered for the
        // panel to find the name Quarry.
        Resources::add("Test/Level7",
                       {{"name", "Level7"},
                        {"components", {{{"type", "Level"}, {"levelID", 7}, {"levelName", "Quarry"}}}}});
        Json flow = {{"name", "GameFlowData"},
                     {"components", {{{"type", "GameFlowData"}, {"levelList", {"Test/Level7"}}}}}};
        instantiate(Resources::add("Test/GameFlowData", flow));
        GameObject& root = GameObject::create("PanelMission");
        panel = &root.addComponent<PanelMission>();
        tween = &make<TweenPosition>("Slide", &root);
        tween->to = {0, -200, 0};
        // Starts disabled, so an enabled tween later on proves that ShowMission started it.
        tween->setEnabled(false);
        panel->tweener = Ref<TweenPosition>(*tween);
        panel->lbDesc = Ref<UILabel>(make<UILabel>("Desc", &root));
        panel->lbReward = Ref<UILabel>(make<UILabel>("Reward", &root));
        panel->tickicon = Ref<GameObject>(GameObject::create("Tick", &root.transform()));
    }
    void TearDown() override {
        Locale::setOverride("");
        Resources::clearCache();
        ScreensTest::TearDown();
    }

    // The amount is fixed at 500. With the default requireTime of 2 the mission counts as open,
    // and with 1 a single sufficient result finishes it.
    static UnlockMission mission(MissionType type, SHOP_TYPE unlockType, int unlockSID, int requireTime = 2) {
        UnlockMission m;
        m.missionType = type;
        m.amount = 500;
        m.requireTime = requireTime;
        m.unlockType = unlockType;
        m.unlockSID = unlockSID;
        return m;
    }

    PanelMission* panel = nullptr;
    TweenPosition* tween = nullptr;
};

TEST_F(PanelMissionTest, ShowsAnOpenMissionAndSlidesIn) {
    UnlockMission m = mission(MissionType::Score, SHOP_TYPE::LEVEL, 7);
    panel->ShowMission(m);
    EXPECT_EQ(panel->lbDesc->text, m.ToString());
    EXPECT_EQ(panel->lbReward->text, "Reward: Quarry");
    // Dark grey marks an open mission, while a finished one is shown in green.
    EXPECT_EQ(panel->lbReward->color, (Color{50 / 255.f, 50 / 255.f, 50 / 255.f, 1}));
    EXPECT_FALSE(panel->tickicon->activeSelf());
    EXPECT_TRUE(tween->enabled());
    EXPECT_TRUE(tween->isPlayingForward());
}

TEST_F(PanelMissionTest, ADoneCoinMissionShowsItsAmountAndTheTick) {
    makePlayer();
    UnlockMission m = mission(MissionType::Score, SHOP_TYPE::COIN, 250, 1);
    // 501 is above the required 500, and since requireTime is 1 this one result completes the
    // mission.
    m.AddUnlock(501, false);
    panel->ShowMission(m);
    EXPECT_EQ(panel->lbReward->text, "Reward: 250 coins");
    EXPECT_EQ(panel->lbReward->color, (Color{50 / 255.f, 187 / 255.f, 143 / 255.f, 1}));
    EXPECT_TRUE(panel->tickicon->activeSelf());
}

TEST_F(PanelMissionTest, AMissionOfTypeNoneLeavesThePanelAsItWas) {
    // A marker text that any write to the label would replace.
    panel->lbDesc->text = "before";
    panel->ShowMission(mission(MissionType::None, SHOP_TYPE::LEVEL, 7));
    EXPECT_EQ(panel->lbDesc->text, "before");
    EXPECT_FALSE(tween->enabled());
}

TEST_F(PanelMissionTest, TweenBackSlidesOutAfterTwoAndAHalfSeconds) {
    panel->ShowMission(mission(MissionType::Score, SHOP_TYPE::LEVEL, 7));
    panel->TweenBack();
    // The two runs end at 2.4 and 2.6 seconds, a tenth either side of the delay, so rounding to
    // whole frames cannot change the outcome.
    runFor(2.4f);
    EXPECT_TRUE(tween->isPlayingForward());
    runFor(0.2f);
    EXPECT_FALSE(tween->isPlayingForward());
}

} // namespace
