/*
 * Checks how bodies react to explosions, constraints, speed limits, kinematic moves, hand moves,
 * bad template data and sleep. SetUp switches gravity off, so velocities come only from what a
 * test applies, and the constraint test sets its own gravity later. Some results are read straight
 * after the call, others only after a frame or more, because clamping, kinematic motion and hand
 * moves show up when the world steps.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"

#include <box2d/b2_body.h>

using namespace sd;
using namespace sd::test;

namespace {

class Bodies : public PhysicsTest {
protected:
    void SetUp() override { Physics::setGravity({0, 0, 0}); }
};

} // namespace

TEST_F(Bodies, ExplosionPushesNearerBodiesHarderAndSparesThoseOutside) {
    std::vector<Rigidbody*> balls;
    // The push falls off in a straight line with the distance to the surface: 10 * (1 - 1/5) = 8
    // and 10 * (1 - 3/5) = 4. The third ball's surface is 6.5 away, outside the radius of 5, and
    // must get nothing at all.
    for (float x : {1.5f, 3.5f, 7.f})
        balls.push_back(ball("Ball", {x, 0, 0}, 0.5f).getComponent<Rigidbody>());
    for (Rigidbody* b : balls)
        b->addExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    // Nearest surface points 1 and 3 from the centre, radius 5: impulses of 8 and 4 on 1 kg.
    EXPECT_NEAR(balls[0]->velocity().x, 8, 1e-3f);
    EXPECT_NEAR(balls[1]->velocity().x, 4, 1e-3f);
    EXPECT_NEAR(balls[0]->velocity().y, 0, 1e-3f);
    EXPECT_EQ(balls[2]->velocity(), Vector3{});

    Rigidbody& lifted = *ball("Lifted", {0, 5, 0}, 0.5f).getComponent<Rigidbody>();
    // The blast is level with the ball, so without the upwards modifier of 1 the push would be
    // purely sideways.
    lifted.addExplosionForce(10, {-2, 5, 0}, 5, 1, ForceMode::Impulse);
    EXPECT_GT(lifted.velocity().x, 0);
    EXPECT_GT(lifted.velocity().y, 0) << "the upwards modifier lifts";
}

TEST_F(Bodies, ConstraintsAlwaysIncludeThePlaneAndFreezeWhatTheyName) {
    Rigidbody& body = *box("Body", {0, 0, 0}, {1, 1, 1}, 1).getComponent<Rigidbody>();
    struct Case {
        int flags;
        int readBack;
    };
    // The bits of 56 are added to whatever is set: 0 reads back as 56, 2 as 58, and 56 stays as it
    // is. FreezeRotationZ gives 120, which is 56 + 64.
    for (Case c :
         {Case{0, 56}, Case{RigidbodyConstraints::FreezeRotationZ, 120}, Case{2, 58}, Case{56, 56}}) {
        body.setConstraints(c.flags);
        EXPECT_EQ(body.constraints(), c.readBack) << "set " << c.flags;
    }

    body.setConstraints(RigidbodyConstraints::FreezeRotationZ | RigidbodyConstraints::FreezePositionX);
    body.addTorque({0, 0, 5}, ForceMode::Impulse);
    body.addForce({5, 5, 0}, ForceMode::VelocityChange);
    Physics::setGravity({3, -9.81f, 0}); // pushes along the frozen axis too
    seconds(1);
    // Compared exactly, as a frozen axis must not drift even slightly under the torque, the push
    // and the sideways gravity.
    EXPECT_EQ(body.transform().eulerAngles().z, 0);
    EXPECT_EQ(body.transform().position().x, 0);
    // The free axis still moves: 5 m/s upwards for one second less a fall of 9.81 / 2 leaves about
    // 0.1 m.
    EXPECT_NEAR(body.transform().position().y, 5 - 9.81f / 2, 0.15f);
}

TEST_F(Bodies, AngularSpeedIsClampedToMaxAngularVelocity) {
    Rigidbody& body = *ball("Spinner", {0, 0, 0}, 0.5f).getComponent<Rigidbody>();
    body.setAngularVelocity({0, 0, 100});
    engine.frame(1.f / 60.f);
    // 7 rad/s is the limit of a body that has not set its own.
    EXPECT_FLOAT_EQ(body.angularVelocity().z, 7);
    body.setMaxAngularVelocity(50);
    // The limit applies to the size of the spin and not its sign: -40 is within 50 and passes
    // through.
    body.setAngularVelocity({0, 0, -40});
    engine.frame(1.f / 60.f);
    EXPECT_NEAR(body.angularVelocity().z, -40, 0.5f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPushWhatIsInTheWay) {
    struct Slide : Component {
        void fixedUpdate() override { transform().translate({3 * Time::deltaTime(), 0, 0}); }
    };
    GameObject& paddle = box("Paddle", {0, 0, 0}, {0.5f, 2, 1}, 1);
    // The mass of 1 was needed to get a Rigidbody at all; kinematic, the paddle then follows its
    // transform instead of forces.
    paddle.getComponent<Rigidbody>()->setIsKinematic(true);
    paddle.addComponent<Slide>();
    GameObject& crate = box("Crate", {1, 0, 0}, {0.5f, 0.5f, 1}, 1);
    seconds(1);
    EXPECT_NEAR(paddle.transform().position().x, 3, 0.1f);
    EXPECT_NEAR(paddle.getComponent<Rigidbody>()->position().x, 3, 0.1f);
    // Both are 0.5 m wide, so a crate in front of a paddle at x = 3 has its centre near 3.5 or
    // beyond. Had it been passed through, it would still be near 1.
    EXPECT_GT(crate.transform().position().x, 3.3f) << "pushed ahead, not passed through";

    Rigidbody& mover = *paddle.getComponent<Rigidbody>();
    // Slide would otherwise go on moving the transform in the same step as the move below.
    paddle.getComponent<Slide>()->setEnabled(false);
    mover.movePosition({3, 4, 0});
    engine.frame(1.f / 60.f);
    EXPECT_NEAR(paddle.transform().position().y, 4, 1e-4f) << "a kinematic move writes the transform";
}

TEST_F(Bodies, HandMovedBodiesTeleportAndKeepTheirVelocity) {
    Rigidbody& body = *ball("Ball", {0, 0, 0}, 0.5f).getComponent<Rigidbody>();
    body.setVelocity({1, 0, 0});
    engine.frame(1.f / 60.f);
    body.transform().setPosition({10, 10, 0});
    engine.frame(1.f / 60.f);
    // One step at 1 m/s is added to the new place. If the jump counted as motion, 10 m in 1/60 s
    // would give a velocity of 600 m/s.
    EXPECT_NEAR(body.position().x, 10 + 1.f / 60, 1e-3f);
    EXPECT_NEAR(body.position().y, 10, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
}

TEST_F(Bodies, MassComesFromTheTemplateAndBadValuesRecoverWithALogLine) {
    Resources::add("Test/Crates", Json::parse(R"({
        "name": "Crates",
        "children": [
            {"name": "Heavy", "components": [{"type": "Rigidbody", "mass": 3}, {"type": "BoxCollider", "size": [2, 1]}]},
            {"name": "Odd", "position": [5, 0], "components": [{"type": "Rigidbody", "mass": -2},
                                                               {"type": "CircleCollider"}]},
            {"name": "Sliver", "position": [9, 0],
             "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 0], [2, 0]]}]}
        ]
    })"));
    // Has to exist before the template is instantiated, as the bad mass and the flat polygon are
    // reported during that call.
    LogCapture log;
    GameObject* root = instantiate("Test/Crates");
    ASSERT_NE(root, nullptr);
    auto* heavy = root->transform().find("Heavy")->gameObject().getComponent<Rigidbody>();
    EXPECT_NEAR(heavy->body()->GetMass(), 3, 1e-4f);
    heavy->setMass(-1);
    // A bad mass set later keeps the previous value of 3, while the one from the template has no
    // previous value and falls back to 1.
    EXPECT_FLOAT_EQ(heavy->mass(), 3);
    auto* odd = root->transform().find("Odd")->gameObject().getComponent<Rigidbody>();
    EXPECT_NEAR(odd->body()->GetMass(), 1, 1e-4f);
    auto* sliver = root->transform().find("Sliver")->gameObject().getComponent<PolygonCollider>();
    // Three points on one line enclose no area, so the component exists but has no fixtures.
    EXPECT_TRUE(sliver->fixtures().empty());
    EXPECT_TRUE(log.contains("mass -2"));
    EXPECT_TRUE(log.contains("mass -1"));
    EXPECT_TRUE(log.contains("no usable polygon"));
}

TEST_F(Bodies, StateDumpCountsBodiesAndJoints) {
    ball("A", {0, 0, 0}, 0.5f);
    // A sleeping body still counts as a body and drops out of the awake count only. The balls are
    // 3 m apart, so no contact can wake it.
    ball("B", {3, 0, 0}, 0.5f).getComponent<Rigidbody>()->sleep();
    Json dump = StateDump::collect();
    EXPECT_EQ(StateDump::lookup(dump, "physics.bodies"), 2);
    EXPECT_EQ(StateDump::lookup(dump, "physics.awakeBodies"), 1);
    EXPECT_EQ(StateDump::lookup(dump, "physics.joints"), 0);
}
