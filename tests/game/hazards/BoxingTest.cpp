#include "game/hazards/Boxing.h"

#include "MechanicalFixture.h"
#include "engine/ui/TweenPosition.h"
#include "game/core/Level.h"

#include <cmath>

using namespace sd;
using namespace sd::test;

namespace {

class BoxingTest : public MechanicalTest {
protected:
    Boxing& boxing = *spawn("Prop/BoxingGlove").getComponent<Boxing>();
    Rigidbody& fist = body("Hand", {-8, 0, 0}, 1, true);

    // Throws the part at the glove's face and answers its speed away from it afterwards.
    float throwAtGlove() {
        fist.setPosition({-8, 0, 0});
        fist.setVelocity({10, 0, 0});
        seconds(1);
        // The sign is flipped so that moving away is positive: a fist still flying in at 10 gives
        // -10, and a punched one about 40.
        return -fist.velocity().x;
    }
};

TEST_F(BoxingTest, TheGlovePunchesADollPartOnceUntilTheLevelResetReArmsIt) {
    ASSERT_TRUE(boxing.glove);
    Vector3 rest = boxing.glove->transform().localPosition();
    boxing.punchForce = 40;

    EXPECT_NEAR(throwAtGlove(), 40, 8) << "punched away from the glove";
    EXPECT_FALSE(boxing.canActive);
    EXPECT_EQ(boxing.savedRB.get(), &fist);
    EXPECT_LT(boxing.glove->transform().localPosition().x, rest.x - 1) << "the glove reached out";

    EXPECT_LT(throwAtGlove(), 5) << "a second touch in the same attempt";

    GameObject::create("Level").addComponent<Level>().ResetLevel();
    EXPECT_TRUE(boxing.canActive);
    // Read straight after the reset with no frame between, so the glove has to be back at once and
    // not glide home.
    EXPECT_EQ(boxing.glove->transform().localPosition(), rest);
    EXPECT_NEAR(throwAtGlove(), 40, 8);
}

TEST_F(BoxingTest, ThePunchLandsAMomentAfterTheTouch) {
    boxing.punchForce = 40;
    fist.setPosition({-3.5f, 0, 0});
    fist.setVelocity({10, 0, 0});
    // Negative means not touched yet, since 0 could be a real time. The loop gives up after 60
    // frames, and the assertion below then catches a touch that never came.
    float touched = -1;
    for (int i = 0; i < 60 && fist.velocity().x > -10; ++i) {
        engine.frame(step);
        if (touched < 0 && !boxing.canActive) touched = Time::time();
    }
    ASSERT_GE(touched, 0);
    EXPECT_LT(fist.velocity().x, -10);
    // The touch and the punch are two steps apart: 0.03 s at 1/60 s a step.
    EXPECT_NEAR(Time::time() - touched, 0.033f, 0.018f);
}

TEST_F(BoxingTest, ThePunchPushesAwayFromTheGloveNotFromItsMount) {
    boxing.punchForce = 40;
    fist.setPosition({-8, 1.5f, 0}); // above the glove's axis: the two directions differ
    fist.setVelocity({10, 0, 0});
    seconds(1);
    // Touched at about (-3.3, 1.5): away from the glove at (-1.4, 0) is 38 degrees up, away from the mount
    // at (0, 0) only 24.
    float degreesUp = std::atan2(fist.velocity().y, -fist.velocity().x) * 180 / 3.14159265f;
    EXPECT_NEAR(degreesUp, 38, 6);
}

TEST_F(BoxingTest, OtherBodiesAreNotPunched) {
    Rigidbody& crate = body("Crate", {-8, 0, 0});
    crate.setVelocity({10, 0, 0});
    seconds(1);
    EXPECT_TRUE(boxing.canActive);
    EXPECT_GT(crate.velocity().x, -5);
}

} // namespace
