/*
 * Checks a missile kit that drags its carrier upward for a set time and then explodes. Each test
 * gets one from missile(), already jointed to a heavy body, and starts it with useKit(). The
 * launch duration decides the rest: zero leads straight to the blast at the next physics step,
 * half a second shows the climb first.
 */
#include "game/hazards/Missile.h"

#include "engine/physics/FixedJoint.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/hazards/ExplosivesFixture.h"

namespace sd::test {
namespace {

class MissileTest : public ExplosivesTest {
protected:
    GameController& gc = standInController();
    GameObject& kitButton = GameObject::create("UseKit");
    Rigidbody& carrier = body("Chest", {0, 0, 0}, 10);

    // Hanging on the carrier by a joint, as a kit does after the launch.
    Missile& missile(float launchDuration) {
        // The missile reaches the button through the controller, so this has to be set before a
        // test can see it hidden.
        gc.useKitButton = Ref<GameObject>(kitButton);
        Rigidbody& rb = body("Missile", {0, 1, 0});
        GameObject& trail = GameObject::create("Trail", &rb.transform());
        auto& particles = trail.addComponent<ParticleSystem>();
        auto& m = rb.gameObject().addComponent<Missile>();
        m.trailRenderer = Ref<ParticleSystem>(particles);
        m.launchDuration = launchDuration;
        m.launchForce = 400;
        m.blowForce = 5;
        m.blowRadius = 3;
        auto& joint = rb.gameObject().addComponent<FixedJoint>();
        joint.setConnectedBody(&carrier);
        // Runs a frame with everything wired up, so the tests begin with a missile that has
        // already started and its trail off.
        engine.frame(step);
        return m;
    }
};

TEST_F(MissileTest, TheTrailIsOffUntilTheLaunch) {
    Missile& m = missile(1);
    EXPECT_FALSE(m.trailRenderer->isPlaying());
    m.useKit();
    EXPECT_TRUE(m.trailRenderer->isPlaying());
}

TEST_F(MissileTest, WithoutThrustTimeItExplodesAtTheFirstPhysicsStepAndHidesTheKitButton) {
    Missile& m = missile(0);
    Ref<GameObject> alive(m.gameObject());

    EXPECT_EQ(m.useKit(), 0);
    // useKit() only starts the launch; until a physics step has run, the missile exists and the
    // button still shows.
    EXPECT_TRUE(alive);
    EXPECT_TRUE(kitButton.activeSelf());

    engine.frame(step);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(kitButton.activeSelf());
    // The missile hangs one unit above the carrier, inside its blast radius of 3, so the push is
    // downward.
    EXPECT_LT(carrier.velocity().y, 0) << "the blast above pushed the carrier down";
}

TEST_F(MissileTest, ItBurnsUpwardForItsDurationDraggingItsCarrierThenExplodes) {
    Missile& m = missile(0.5f);
    Ref<GameObject> alive(m.gameObject());
    m.useKit();

    seconds(0.3f);
    ASSERT_TRUE(alive);
    EXPECT_GT(carrier.velocity().y, 1);
    EXPECT_NEAR(carrier.velocity().x, 0, 0.01f);

    // 0.6 s in all, past the burn of 0.5 s; the check above at 0.3 s fell inside it.
    seconds(0.3f);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace sd::test
