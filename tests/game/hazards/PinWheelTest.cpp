/*
 * Checks a kit that lifts itself for a set time while its fan shows. Gravity is off and the mass
 * is fixed, so the expected speeds follow from force, mass and time alone.
 */
#include "game/hazards/PinWheel.h"

#include "MechanicalFixture.h"

using namespace sd;
using namespace sd::test;

namespace {

class PinWheelTest : public MechanicalTest {
protected:
    PinWheel& pinWheel = makePinWheel();

    PinWheel& makePinWheel() {
        PinWheel& p = *spawn("Kit/PinWheel").getComponent<PinWheel>();
        // A kinematic body would ignore the force. With a mass of 0.5, a force of 5 gives the 10
        // units/s² the tests count on.
        p.rigidbody->setIsKinematic(false);
        p.rigidbody->setMass(0.5f);
        p.launchForce = 5; // 10 units/s² on the kit alone
        p.launchDuration = 0.5f;
        p.useCount = 1;
        return p;
    }
};

TEST_F(PinWheelTest, AUseLiftsTheKitForItsDurationWithTheFanShowing) {
    ASSERT_TRUE(pinWheel.fan);
    EXPECT_FALSE(pinWheel.fan->activeSelf());

    EXPECT_EQ(pinWheel.useKit(), 0);
    EXPECT_TRUE(pinWheel.fan->activeSelf());
    seconds(0.25f);
    // 10 units/s² for 0.25 s gives 2.5.
    EXPECT_NEAR(pinWheel.rigidbody->velocity().y, 2.5f, 0.25f);
    EXPECT_TRUE(pinWheel.fan->activeSelf());

    seconds(0.5f);
    // After 0.75 s the speed is 5 and not 7.5, because the lift ended at 0.5 s and nothing slows
    // the kit afterwards.
    EXPECT_NEAR(pinWheel.rigidbody->velocity().y, 5, 0.25f);
    EXPECT_NEAR(pinWheel.rigidbody->velocity().x, 0, 1e-4f);
    EXPECT_FALSE(pinWheel.fan->activeSelf());
}

TEST_F(PinWheelTest, WithNoUsesLeftItDoesNothingAndAnswersZero) {
    pinWheel.useCount = 0;
    // A successful use also answers 0, so the fan and the velocity below are what tell the two
    // apart.
    EXPECT_EQ(pinWheel.useKit(), 0);
    EXPECT_EQ(pinWheel.useCount, 0);
    seconds(0.25f);
    EXPECT_FALSE(pinWheel.fan->activeSelf());
    EXPECT_EQ(pinWheel.rigidbody->velocity(), Vector3::zero());
}

TEST_F(PinWheelTest, TheLiftSlowsWithTheGameClock) {
    Time::setTimeScale(0.5f);
    // Halved together with the time scale, so each frame still holds one physics step.
    Time::setFixedDeltaTime(step / 2);
    pinWheel.useKit();
    // 0.25 game seconds at half force.
    seconds(0.5f);
    EXPECT_NEAR(pinWheel.rigidbody->velocity().y, 1.25f, 0.15f);
    // The scale outlives this test's engine objects and would slow later tests; SetUp() restores
    // the fixed step but not this.
    Time::setTimeScale(1);
}

} // namespace
