/*
 * Tests the launch power bar: its swinging value, its three buttons and the delayed reset button.
 * Holding dismount, by button or by the space key, makes the value sweep up and down until the
 * release freezes it. The state calls prepare, propsplacing and simulating switch which buttons
 * are visible. Frames have a fixed length, so sweeps and delays can be checked by counting them.
 */
#include "game/screens/PowerBar.h"

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

#include <gmock/gmock.h>

using namespace sd;
using namespace sd::test;

namespace {

class PowerBarTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Input::reset();
        GameObject& root = GameObject::create("PowerBar");
        fill = &make<UISprite>("Fill", &root);
        bar = &root.addComponent<PowerBar>();
        bar->imageSprite = Ref<UISprite>(*fill);
        bar->dismount = Ref<GameObject>(make<UIButton>("Dismount").gameObject());
        bar->reset = Ref<GameObject>(make<UIButton>("Reset").gameObject());
        bar->ready = Ref<GameObject>(make<UIButton>("Ready").gameObject());
        // Gives the bar one frame to settle, so that tests begin from its initial layout.
        engine.frame(dt);
    }

    void TearDown() override {
        Input::reset();
        ScreensTest::TearDown();
    }

    UIButton& dismountButton() { return *bar->dismount->getComponent<UIButton>(); }

    static constexpr float dt = 1.f / 30.f;
    UISprite* fill = nullptr;
    PowerBar* bar = nullptr;
};

TEST_F(PowerBarTest, StartsEmptyInTheReadyLayout) {
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_FALSE(bar->down);
    EXPECT_TRUE(bar->dismount->activeSelf());
    EXPECT_FALSE(bar->reset->activeSelf());
    EXPECT_FALSE(bar->ready->activeSelf());
}

TEST_F(PowerBarTest, ValueIsClampedToTheUnitRange) {
    bar->setValue(1.7f);
    EXPECT_EQ(fill->fillAmount, 1);
    bar->setValue(-0.3f);
    EXPECT_EQ(fill->fillAmount, 0);
}

// The parameter is the value of side left over from an earlier attempt: 0 for none, -1 for a
// falling bar.
class PowerBarFirstFrame : public PowerBarTest, public ::testing::WithParamInterface<int> {};

// The first frame of a hold only picks the direction, whatever the previous attempt left in `side`.
TEST_P(PowerBarFirstFrame, PressAndReleaseInOneFrameLaunchesWithZero) {
    bar->side = GetParam();
    dismountButton().onPress();
    engine.frame(dt);
    dismountButton().onRelease();
    EXPECT_FALSE(bar->down);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->side, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, PowerBarFirstFrame, ::testing::Values(0, -1));

TEST_F(PowerBarTest, OneSweepReachesFullThenTurnsDown) {
    bar->dismountDown();
    engine.frame(dt); // picks the direction
    int frames = 0;
    // Capped at 100 frames, so a bar that never turns fails the count below instead of looping
    // forever.
    while (bar->side == 1 && frames < 100) {
        float before = bar->Value();
        engine.frame(dt);
        ++frames;
        // The turning frame is left out because it is cut short: sixteen steps of 0.06 reach 0.96,
        // and the seventeenth can add only 0.04 before the bar is full.
        if (bar->side == 1) {
            EXPECT_NEAR(bar->Value() - before, PowerBar::swingSpeed * dt, 1e-5f);
        }
    }
    EXPECT_EQ(frames, 17); // ceil(1 / (1.8 / 30))
    EXPECT_EQ(bar->Value(), 1);
    EXPECT_EQ(bar->side, -1);
    engine.frame(dt);
    EXPECT_NEAR(bar->Value(), 1 - PowerBar::swingSpeed * dt, 1e-5f);
    EXPECT_TRUE(bar->down);
}

TEST_F(PowerBarTest, SpaceHoldsTheDismountButtonOnlyWhileItIsShown) {
    auto keyFrame = [&](bool down) {
        Input::injectKey(Key::Space, down);
        // The injected key is taken into the input state before the engine frame runs, so the bar
        // sees the change in that same frame.
        Input::beginFrame();
        engine.frame(dt);
    };
    keyFrame(true);
    EXPECT_TRUE(bar->down);
    // The frame that pressed the key only picked the direction, so eight more steps of 0.06 bring
    // the value to about 0.48.
    engine.run(8, dt);
    EXPECT_GT(bar->Value(), 0.4f);
    keyFrame(false);
    EXPECT_FALSE(bar->down);
    float launched = bar->Value();
    engine.run(5, dt);
    EXPECT_EQ(bar->Value(), launched); // the swing stops with the release

    bar->propsplacing();
    // Dismount is hidden in the placing layout, so the key must not start a swing.
    keyFrame(true);
    EXPECT_FALSE(bar->down);
    keyFrame(false);
}

TEST_F(PowerBarTest, ButtonLayoutPerState) {
    bar->propsplacing();
    EXPECT_FALSE(bar->dismount->activeSelf());
    EXPECT_FALSE(bar->reset->activeSelf());
    EXPECT_TRUE(bar->ready->activeSelf());
    // A value other than zero, so that the zero below has to come from prepare.
    bar->setValue(0.6f);
    bar->prepare();
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_TRUE(bar->dismount->activeSelf());
    EXPECT_FALSE(bar->ready->activeSelf());
}

TEST_F(PowerBarTest, ResetButtonAppearsTenSecondsIntoAFlight) {
    LogCapture log;
    bar->simulating();
    EXPECT_THAT(log.lines(), ::testing::Contains(::testing::HasSubstr("Start Simulate")));
    EXPECT_FALSE(bar->dismount->activeSelf());
    EXPECT_FALSE(bar->ready->activeSelf());
    // Checks at 9.8 and 10.2 seconds enclose the ten-second delay with a margin for frame
    // rounding.
    runFor(9.8f, dt);
    EXPECT_FALSE(bar->reset->activeSelf());
    runFor(0.4f, dt);
    EXPECT_TRUE(bar->reset->activeSelf());
}

TEST_F(PowerBarTest, APauseThatHidesTheBarKeepsThePendingResetButton) {
    bar->simulating();
    runFor(3, dt);
    // The two hidden seconds count towards the delay: 3 + 2 + 4.8 makes 9.8, still too early, and
    // another 0.4 passes ten.
    bar->gameObject().setActive(false);
    runFor(2, dt);
    bar->gameObject().setActive(true);
    runFor(4.8f, dt);
    EXPECT_FALSE(bar->reset->activeSelf());
    runFor(0.4f, dt);
    EXPECT_TRUE(bar->reset->activeSelf());
}

TEST_F(PowerBarTest, AReturnToReadyCancelsThePendingResetButton) {
    bar->simulating();
    runFor(4, dt);
    bar->prepare();
    // Sixteen seconds after the flight began, well past the moment at which a delay left running
    // would have shown the button.
    runFor(12, dt);
    EXPECT_FALSE(bar->reset->activeSelf());
}

} // namespace
