/*
 * Checks that the tint's alpha rises while time is slowed and falls again at normal speed or in a
 * pause. The fixture creates its objects in member initialisers, so declaration order matters: the
 * engine comes first, and the sprite is added before the fader on the same object.
 */
#include "game/screens/SlowMotionTint.h"

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UISprite.h"
#include "game/StandInController.h"
#include "game/core/GameTimeManager.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

class SlowMotionTintTest : public ::testing::Test {
protected:
    Engine engine;
    GameController& gc = test::standInController();
    GameTimeManager& clock = GameObject::create("GameTime").addComponent<GameTimeManager>();
    GameObject& object = GameObject::create("SlowMotion");
    UISprite& tint = object.addComponent<UISprite>();
    SlowMotionTint& fader = object.addComponent<SlowMotionTint>();

    void SetUp() override { engine.frame(frame); }
    // The time scale is static and would carry over into the next test.
    void TearDown() override { Time::setTimeScale(1); }
};

TEST_F(SlowMotionTintTest, FadesInForSlowMotionAndOutForNormalSpeedOrAPause) {
    EXPECT_EQ(tint.alpha, 0) << "hidden at normal speed";
    clock.slowTime(2);
    // The fade is caught halfway after 8 frames and must be complete after 18.
    engine.run(8, frame);
    EXPECT_GT(tint.alpha, 0.3f);
    EXPECT_LT(tint.alpha, 0.8f) << "it fades in real time, not at once";
    engine.run(10, frame);
    EXPECT_EQ(tint.alpha, 1);

    Time::setTimeScale(0); // paused
    engine.run(20, frame);
    EXPECT_EQ(tint.alpha, 0) << "a paused clock is no slow motion";

    clock.slowTime(0.2f);
    engine.run(20, frame);
    EXPECT_EQ(tint.alpha, 1);
    engine.run(40, frame); // the slow motion's 0.2 game seconds are over
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(tint.alpha, 0);
}

} // namespace
} // namespace sd
