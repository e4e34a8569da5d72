/*
 * Checks a bomb that goes off when it strikes ground hard enough, and the shape of its blast. The
 * drop cases fling it at a floor and look only at whether it survived. The blast test sets it off
 * through useKit() and reads the velocities before another frame runs, so they come from the blast
 * alone.
 */
#include "game/hazards/Bomb.h"

#include "engine/physics/FixedJoint.h"
#include "tests/game/hazards/ExplosivesFixture.h"

namespace sd::test {
namespace {

class BombTest : public ExplosivesTest {
protected:
    Bomb& bomb(Vector3 position, float blowForce = 10, float blowRadius = 6) {
        Rigidbody& rb = body("Bomb", position);
        auto& b = rb.gameObject().addComponent<Bomb>();
        // The drop speeds of 40 and 5 lie on either side of this threshold.
        b.triggerForce = 20;
        b.blowForce = blowForce;
        b.blowRadius = blowRadius;
        return b;
    }
};

struct DropCase {
    const char* name;
    // When false the floor has no Ground component, and even a speed of 60 must not set the bomb
    // off.
    bool ground;
    float speed;
    bool goesOff;
};

class BombDropTest : public BombTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(BombDropTest, GoesOffOnlyWhenItStrikesGroundHardEnough) {
    const DropCase& c = GetParam();
    scenery("Floor", {0, -3, 0}, {20, 1, 1}, c.ground);
    Bomb& b = bomb({0, 0, 0});
    Ref<GameObject> alive(b.gameObject());
    engine.frame(step);
    b.rigidbody->setVelocity({0, -c.speed, 0});
    // Even the slow drop arrives: 5 units/s for 0.5 s covers 2.5 units, the distance from the
    // bomb's centre to the floor's top.
    seconds(0.5f);
    EXPECT_EQ(!alive, c.goesOff);
}

INSTANTIATE_TEST_SUITE_P(Drops, BombDropTest,
                         ::testing::Values(DropCase{"HardOnGround", true, 40, true},
                                           DropCase{"SoftOnGround", true, 5, false},
                                           DropCase{"HardOnPlainFloor", false, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The push grows with the distance: the bomb throws far bodies harder than near ones.
TEST_F(BombTest, TheBlastPushesEachBodyByItsOffsetNotByItsDirection) {
    Rigidbody& near = body("Near", {2, 0, 0});
    Rigidbody& far = body("Far", {0, -4, 0});
    Rigidbody& outside = body("Outside", {10, 0, 0});
    Bomb& b = bomb({0, 0, 0}, 10, 6);
    Ref<GameObject> alive(b.gameObject());
    engine.frame(step);

    EXPECT_EQ(b.useKit(), 0);

    // Velocity is offset times blowForce times 1.5 for these bodies of mass 1: 30 at distance 2,
    // 60 at distance 4. The third body, at 10, is beyond the radius of 6.
    EXPECT_NEAR(near.velocity().x, 2 * 10 * 1.5f, 0.01f);
    EXPECT_NEAR(far.velocity().y, -4 * 10 * 1.5f, 0.01f);
    EXPECT_EQ(outside.velocity(), Vector3::zero());
    engine.frame(step);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace sd::test
