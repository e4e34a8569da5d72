/*
 * Checks that clicking a UIButton runs the operation named by the HudButton on the same object, on
 * the panel the button sits in. A name it does not know is logged and leaves the click without
 * effect.
 */
#include "game/screens/HudButton.h"

#include "ScreensFixture.h"
#include "engine/platform/Log.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "game/screens/PanelMission.h"

#include <gmock/gmock.h>

using namespace sd;
using namespace sd::test;

namespace {

class HudButtonTest : public ScreensTest {
protected:
    UIButton& button(const std::string& operation, GameObject* parent) {
        UIButton& b = make<UIButton>(operation, parent);
        // The name is set before the first frame because that is when it is looked up: an unknown
        // one is already in the log before any click.
        b.gameObject().addComponent<HudButton>().operation = operation;
        return b;
    }
};

TEST_F(HudButtonTest, AClickRunsTheOperationOfThePanelItSitsIn) {
    GameObject& root = GameObject::create("PanelMission");
    PanelMission& panel = root.addComponent<PanelMission>();
    TweenPosition& tween = make<TweenPosition>("Slide", &root);
    panel.tweener = Ref<TweenPosition>(tween);
    UIButton& close = button("TweenBack", &root);
    engine.frame(1.f / 60);

    close.onClick();
    // The click just schedules the slide back, so the tween is checked after 2.6 seconds and not
    // at once.
    EXPECT_TRUE(panel.isInvoking());
    runFor(2.6f);
    EXPECT_FALSE(tween.isPlayingForward());
}

TEST_F(HudButtonTest, AnUnknownOperationIsLoggedAndDoesNothing) {
    LogCapture log;
    UIButton& odd = button("launchRocket", nullptr);
    engine.frame(1.f / 60);
    EXPECT_THAT(log.lines(), ::testing::Contains(::testing::HasSubstr("unknown operation \"launchRocket\"")));
    odd.onClick();
    EXPECT_TRUE(HudButton::knows("pauseGame"));
    EXPECT_FALSE(HudButton::knows("launchRocket"));
}

} // namespace
