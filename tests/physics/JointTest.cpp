/*
 * Checks hinge and fixed joints by the motion they allow: angle limits, springs, motors, breaking
 * under load and setup from a template. Joints without a connected body hold their object to the
 * world, so most scenes need a single body. The tests that loop over cases destroy their objects
 * and run one more frame before the next case builds at the same place.
 */
#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/Template.h"

#include <box2d/b2_body.h>

using namespace sd;
using namespace sd::test;

namespace {

// Keeps each reported force, so a test can check both that the joint broke exactly once and how
// large the load was.
struct BreakLog : Component {
    std::vector<float> forces;
    void onJointBreak(float force) override { forces.push_back(force); }
};

class Joints : public PhysicsTest {};

// A 1 m x 0.2 m arm whose left end is pinned to the world at the origin.
HingeJoint& pinnedArm(float mass = 1) {
    GameObject& arm = GameObject::create("Arm");
    arm.transform().setPosition({0.5f, 0, 0});
    arm.addComponent<Rigidbody>().setMass(mass);
    arm.addComponent<BoxCollider>().setSize({1, 0.2f, 1});
    auto& hinge = arm.addComponent<HingeJoint>();
    // The anchor is in the arm's own space: -0.5 from a centre at x = 0.5 puts the pin at the
    // world origin. Gravity then acts 0.5 m to the right of it and turns the arm clockwise,
    // towards negative angles.
    hinge.setAnchor({-0.5f, 0, 0});
    return hinge;
}

} // namespace

TEST_F(Joints, LimitStopsAFallingArmAtItsMinimum) {
    HingeJoint& hinge = pinnedArm();
    hinge.setUseLimits(true);
    hinge.setLimits({-30, 30});
    seconds(2);
    EXPECT_NEAR(hinge.angle(), -30, 1.5f);

    HingeJoint& free = pinnedArm();
    free.gameObject().transform().setPosition({0.5f, 5, 0});
    // Set again after the move, when the same local point lies at world (0, 5). The height also
    // keeps this arm clear of the first one, which is still hanging from the origin.
    free.setAnchor({-0.5f, 0, 0});
    seconds(0.5f);
    EXPECT_LT(free.angle(), -45) << "without limits the arm swings past them";
}

TEST_F(Joints, SpringTurnsAHingeToItsTargetAngle) {
    struct Case {
        const char* what;
        bool toWorld;
    };
    for (Case c : {Case{"to the world", true}, Case{"between two free bodies", false}}) {
        SCOPED_TRACE(c.what);
        GameObject& a = box("A", {0, 0, 0}, {1, 1, 1}, 1);
        // Without gravity the spring is the only thing that turns the box.
        a.getComponent<Rigidbody>()->setUseGravity(false);
        auto& hinge = a.addComponent<HingeJoint>();
        GameObject* b = nullptr;
        if (!c.toWorld) {
            b = &box("B", {1, 0, 0}, {1, 1, 1}, 1);
            b->getComponent<Rigidbody>()->setUseGravity(false);
            hinge.setConnectedBody(b->getComponent<Rigidbody>());
            // The two unit boxes touch at x = 0.5, so the hinge sits in the middle of their shared
            // face and both sides turn alike.
            hinge.setAnchor({0.5f, 0, 0});
        }
        hinge.setUseSpring(true);
        hinge.setSpring({1, 0.1f, 45});
        seconds(4);
        EXPECT_NEAR(hinge.angle(), 45, 1);
        if (b) {
            // Equal and opposite torques: the pair as a whole does not start spinning.
            float spin = a.getComponent<Rigidbody>()->angularVelocity().z +
                         b->getComponent<Rigidbody>()->angularVelocity().z;
            EXPECT_NEAR(spin, 0, 0.05f);
            GameObject::destroy(*b);
        }
        GameObject::destroy(a);
        engine.frame(1.f / 60.f);
    }
}

TEST_F(Joints, MotorReachesItsTargetVelocityAndFreeSpinNeverBrakes) {
    struct Case {
        bool freeSpin;
        float startDegreesPerSecond;
        float expected;
    };
    // The motor aims at 180 degrees per second. It speeds up a wheel at rest and slows one at 720,
    // but with free spin the faster wheel keeps its 720.
    for (Case c : {Case{false, 0, 180}, Case{false, 720, 180}, Case{true, 720, 720}}) {
        SCOPED_TRACE(testing::Message() << "freeSpin " << c.freeSpin << " from " << c.startDegreesPerSecond);
        GameObject& wheel = ball("Wheel", {0, 0, 0}, 0.5f);
        auto& body = *wheel.getComponent<Rigidbody>();
        body.setUseGravity(false);
        // Drag would slow the free-spinning wheel and look like a braking motor.
        body.setAngularDrag(0);
        // The start speed of 720 degrees per second is about 12.6 rad/s, which the default clamp
        // of 7 would cut down before the motor had any say.
        body.setMaxAngularVelocity(100);
        body.setAngularVelocity({0, 0, c.startDegreesPerSecond * Mathf::Deg2Rad});
        auto& hinge = wheel.addComponent<HingeJoint>();
        hinge.setUseMotor(true);
        hinge.setMotor({180, 50, c.freeSpin});
        seconds(1);
        EXPECT_NEAR(hinge.velocity(), c.expected, 2);
        GameObject::destroy(wheel);
        engine.frame(1.f / 60.f);
    }
}

TEST_F(Joints, BreakOnceAboveTheLimitAndNeverBelow) {
    // A 2 kg body held against gravity needs about 19.6 N; a 1 kg arm held level about 4.9 N m.
    struct Case {
        const char* what;
        bool hinge;
        float limit;
        bool breaks;
    };
    // Each limit lies clearly to one side of its load: 15 and 25 around 2 * 9.81 = 19.6 N, 3 and 6
    // around 1 * 9.81 * 0.5 = 4.9 N m.
    for (Case c : {Case{"weld, force limit below the load", false, 15, true},
                   Case{"weld, force limit above the load", false, 25, false},
                   Case{"locked hinge, torque limit below the load", true, 3, true},
                   Case{"locked hinge, torque limit above the load", true, 6, false}}) {
        SCOPED_TRACE(c.what);
        Joint* joint;
        if (c.hinge) {
            HingeJoint& hinge = pinnedArm();
            hinge.setUseLimits(true);
            // Equal limits leave the hinge no room to turn, so it has to carry the arm's whole
            // gravity torque.
            hinge.setLimits({0, 0});
            hinge.setBreakTorque(c.limit);
            joint = &hinge;
        } else {
            GameObject& weight = box("Weight", {0, 0, 0}, {0.5f, 0.5f, 1}, 2);
            auto& weld = weight.addComponent<FixedJoint>();
            weld.setBreakForce(c.limit);
            joint = &weld;
        }
        // The object and the Ref are taken before the run, because a break destroys the joint and
        // leaves the raw pointer dangling.
        GameObject& object = joint->gameObject();
        auto& log = object.addComponent<BreakLog>();
        Ref<Joint> ref(joint);
        seconds(1);
        if (c.breaks) {
            ASSERT_EQ(log.forces.size(), 1u);
            EXPECT_GT(log.forces[0], c.limit);
            EXPECT_FALSE(ref) << "the joint component is destroyed";
            EXPECT_LT(object.transform().position().y, -1) << "the body falls once free";
        } else {
            EXPECT_TRUE(log.forces.empty());
            EXPECT_TRUE(ref);
            EXPECT_NEAR(object.transform().position().y, 0, 0.05f);
        }
        GameObject::destroy(object);
        engine.frame(1.f / 60.f);
    }
}

TEST_F(Joints, TemplateFieldsConfigureAHingeBetweenTwoBodies) {
    // The bob hangs 1 m to the right of the root and its anchor of -1 puts the hinge at the root's
    // centre. The root is kinematic and stays put, so the bob swings down until it meets the
    // minimum of -20.
    Resources::add("Test/Pendulum", Json::parse(R"({
        "name": "Pendulum",
        "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.2, 0.2]}],
        "children": [{
            "name": "Bob", "position": [1, 0],
            "components": [
                {"type": "Rigidbody", "mass": 3},
                {"type": "CircleCollider", "radius": 0.25},
                {"type": "HingeJoint", "connectedBody": {"ref": ""}, "anchor": [-1, 0],
                 "useLimits": true, "limits": {"min": -20, "max": 10}, "breakForce": 1e9}
            ]
        }]
    })"));
    GameObject* root = instantiate("Test/Pendulum");
    ASSERT_NE(root, nullptr);
    auto* hinge = root->transform().find("Bob")->gameObject().getComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody(), root->getComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(hinge->limits().min, -20);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 1e9f);
    seconds(2);
    EXPECT_NEAR(hinge->angle(), -20, 1.5f);
    // Reads the mass from the Box2D body itself, to show that the template's value got through to
    // the simulation.
    EXPECT_NEAR(hinge->gameObject().getComponent<Rigidbody>()->body()->GetMass(), 3, 1e-4f);
}
