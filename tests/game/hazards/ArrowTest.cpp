/*
 * Fires arrows at scenery, a doll and explosive charges and checks what each hit leaves behind.
 * The shared explosives fixture supplies the arrow and its targets; shoot launches it, and the
 * engine is stepped until the hit has happened. The arrow then either hangs on a joint to what it
 * struck or is destroyed along with the charge.
 */
#include "game/hazards/Arrow.h"

#include "engine/physics/FixedJoint.h"
#include "game/hazards/Bomb.h"
#include "tests/game/hazards/ExplosivesFixture.h"

namespace sd::test {
namespace {

using ArrowTest = ExplosivesTest;

TEST_F(ArrowTest, ItFliesOnThroughATriggerAndSticksInTheSceneryBehindIt) {
    scenery("Zone", {4, 0, 0}, {2, 4, 1}, false, true);
    BoxCollider& wall = scenery("Wall", {10, 0, 0}, {1, 6, 1});
    Arrow& a = arrow({0, 0, 0});
    a.shoot();
    EXPECT_EQ(a.shootVector, Vector3::right());

    seconds(1);

    EXPECT_EQ(a.attachedName, "Wall");
    EXPECT_FALSE(a.flying);
    EXPECT_FALSE(a.canAttach);
    EXPECT_FALSE(a.collider->isTrigger());
    Rigidbody& rb = *a.getComponent<Rigidbody>();
    EXPECT_FALSE(rb.isKinematic());
    FixedJoint* joint = a.getComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    // A joint without a connected body pins the arrow to the world itself.
    EXPECT_EQ(joint->connectedBody(), nullptr);
    EXPECT_TRUE(Physics::getIgnoreCollision(*a.collider, wall));
    float x = a.transform().position().x;
    EXPECT_GT(x, 8);
    EXPECT_LT(x, 10);
    // The arrow is not kinematic, so only the joint can keep it in place during this extra half
    // second.
    seconds(0.5f);
    EXPECT_NEAR(a.transform().position().x, x, 0.05f) << "held where it stuck";
}

TEST_F(ArrowTest, ItSticksInADollPartHurtingItAndStoppingTheDoll) {
    standInController();
    Doll& d = floatingDoll({0, 0, 0});
    DollPart& chest = d.getPart("Chest");
    Vector3 target = chest.rigidbody->worldCenterOfMass();
    int damage = 0;
    chest.OnHit.add(this, [&](int amount, DollPart&) { damage = amount; });
    Arrow& a = arrow(target + Vector3{-6, 0, 0}, 0, 40);
    // Gives each part an upward speed first; otherwise the foot's zero velocity at the end would
    // not prove that the hit stopped the doll.
    for (auto& [name, part] : d.parts)
        part->rigidbody->setVelocity({0, 1, 0});
    a.shoot();
    // Leaves the loop on the frame of the hit, with 60 frames as the limit, because further frames
    // would let the chest's push spread to the other parts.
    for (int i = 0; i < 60 && a.flying; ++i)
        engine.frame(step);

    EXPECT_EQ(a.attachedName, "Chest");
    FixedJoint* joint = a.getComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), chest.rigidbody.get());
    EXPECT_EQ(damage, int(40 * chest.partDamageMulti));
    EXPECT_TRUE(Physics::getIgnoreCollision(*a.collider, *chest.getComponent<Collider>()));
    // The doll was stopped, then the chest alone took the arrow's push.
    EXPECT_GT(chest.rigidbody->velocity().x, 0);
    EXPECT_EQ(d.getPart("LeftFoot").rigidbody->velocity(), Vector3::zero());
}

struct ChargeCase {
    const char* name;
    bool bomb;
};

class ArrowChargeTest : public ExplosivesTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ArrowChargeTest, ItSetsOffTheChargeItHitsAndIsGoneWithIt) {
    Rigidbody& target = body("Charge", {5, 0, 0});
    if (GetParam().bomb)
        target.gameObject().addComponent<Bomb>();
    else
        target.gameObject().addComponent<Explosive>().triggerForce = 1000;
    // Both Refs are taken before the shot, since the plain references must not be used once the
    // objects are destroyed.
    Ref<GameObject> charge(target.gameObject());
    Arrow& a = arrow({0, 0, 0});
    Ref<GameObject> shot(a.gameObject());
    a.shoot();

    seconds(0.5f);

    EXPECT_FALSE(charge);
    EXPECT_FALSE(shot);
}

INSTANTIATE_TEST_SUITE_P(Charges, ArrowChargeTest,
                         ::testing::Values(ChargeCase{"Explosive", false}, ChargeCase{"Bomb", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sd::test
