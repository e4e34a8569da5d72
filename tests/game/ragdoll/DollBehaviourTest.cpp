/*
 * Checks how a launched doll picks its state and how each state sets the springs of its hinges.
 * Most tests arrange the hip velocity, the grounding and the surroundings by hand and then call
 * CheckState or updateDollBehavior directly, while the last one lets frames run. Order matters:
 * added shapes exist only after an engine frame, and that frame also moves the doll, so velocity
 * and grounding are set again right before the state is checked.
 */
#include "game/ragdoll/DollBehaviour.h"

#include "RagdollFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "game/hazards/Vehicle.h"
#include "game/ragdoll/Ground.h"

#include <functional>

using namespace sd;
using namespace sd::test;

namespace {

class DollBehaviourTest : public RagdollTest {
protected:
    // A launched doll high above everything, in a simulating attempt, with its
    // hip moving at `velocity`.
    Doll& launched(Vector3 velocity) {
        standInController();
        Doll& d = doll("Doll/Doll0", {0, 50, 0});
        d.StartSimulate(0, nullptr);
        d.isGrounded = false;
        body(d, "Hip").setVelocity(velocity);
        return d;
    }

    // Makes a kinematic piece, which neither falls nor gets pushed, under a root with a Vehicle.
    // The Vehicle is added last, when its child already has a body and a collider. The frame at
    // the end steps the doll too, so callers have to set the hip velocity again.
    GameObject& vehiclePiece(Vector3 position) {
        GameObject& root = GameObject::create("Vehicle");
        GameObject& piece = GameObject::create("Body", &root.transform());
        piece.transform().setPosition(position);
        piece.addComponent<Rigidbody>().setIsKinematic(true);
        piece.addComponent<BoxCollider>().setSize({2, 1, 1});
        root.addComponent<Vehicle>();
        engine.frame(1.f / 60);
        return piece;
    }

    // A slab of ground whose shape exists once a step has run.
    void groundAt(Vector3 position) {
        GameObject& floor = GameObject::create("Floor");
        floor.transform().setPosition(position);
        floor.addComponent<BoxCollider>().setSize({4, 1, 1});
        floor.addComponent<Ground>();
    }

    static float target(Doll& d, const char* partName) {
        return part(d, partName).partHingeJoint->spring().targetPosition;
    }
    static float strength(Doll& d, const char* partName) {
        return part(d, partName).partHingeJoint->spring().spring;
    }
};

TEST_F(DollBehaviourTest, EachSituationPicksItsState) {
    using S = DOLL_SIMULATE_STATE;
    struct Case {
        const char* name;
        Vector3 hipVelocity;
        bool grounded;
        std::function<void(Doll&)> arrange;
        S expected;
    };
    // Several cases also meet the condition of another state, which pins down the order of the
    // checks: a broken head wins over rising at 20, and a torn spine or a nearby vehicle wins over
    // being grounded at 20.
    const Case cases[] = {
        {"head bone broken", {0, 20, 0}, false, [](Doll& d) { d.listBreakPart = {"Head"}; }, S::RELAX},
        {"spine torn off", {0, 20, 0}, true, [](Doll& d) { d.listTearedPart = {"Spine"}; }, S::RELAX},
        {"grounded and faster than 6", {0, 6.5f, 0}, true, [](Doll&) {}, S::GROUND_DEFEND},
        {"grounded at exactly 6", {6, 0, 0}, true, [](Doll&) {}, S::RELAX},
        {"ground where the head will be",
         {0, -20, 0},
         false,
         [this](Doll& d) {
             // The slab is 1 unit high, so its top starts 11.5 units below the head here and 13.5
             // in the next case; the limit of the look-ahead lies between the two.
             groundAt(d.getPart("Head").transform().position() + Vector3{0, -12, 0});
         },
         S::GROUND_DEFEND},
        {"ground beyond 3.2 units",
         {0, -20, 0},
         false,
         [this](Doll& d) {
             groundAt(d.getPart("Head").transform().position() + Vector3{0, -14, 0});
         },
         S::FLY_DOWN},
        {"rising faster than 3", {0, 3.5f, 0}, false, [](Doll&) {}, S::FLY_UP},
        {"rising at exactly 3 counts as falling", {5, 3, 0}, false, [](Doll&) {}, S::FLY_DOWN},
        {"gripping the vehicle nearby",
         {0, 20, 0},
         true,
         [this](Doll& d) {
             GameObject& piece = vehiclePiece(d.hip->transform().position() + Vector3{3, 0, 0});
             auto& grip = d.hip->gameObject().addComponent<FixedJoint>();
             grip.setConnectedBody(piece.getComponent<Rigidbody>());
             d.holderJoints.emplace_back(grip);
             d.onVehicle = true;
         },
         S::ON_VEHICLE},
        {"near the vehicle after every grip broke",
         {0, 20, 0},
         true,
         [this](Doll& d) {
             vehiclePiece(d.hip->transform().position() + Vector3{3, 0, 0});
             auto& grip = d.hip->gameObject().addComponent<FixedJoint>();
             d.holderJoints.emplace_back(grip);
             // The list keeps its entry for the destroyed grip, and the frame after this completes
             // the destruction. Being close to the vehicle is then enough for ON_VEHICLE.
             GameObject::destroy(&grip);
             engine.frame(1.f / 60);
             d.onVehicle = true;
         },
         S::ON_VEHICLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the doll, ground and vehicle of the previous case, which could otherwise decide
        // this one.
        engine.scenes().resetActive();
        // Without gravity the hip isn't sped up between setup and check, which matters for the
        // cases at exactly 6 and exactly 3.
        Physics::setGravity(Vector3::zero());
        Doll& d = launched(c.hipVelocity);
        c.arrange(d);
        engine.frame(1.f / 60); // shapes of what was added exist from the first step
        d.isGrounded = c.grounded;
        body(d, "Hip").setVelocity(c.hipVelocity);
        // Starting from a state other than the expected one makes the case fail if CheckState
        // changes nothing.
        d.state = c.expected == S::FLY_UP ? S::FLY_DOWN : S::FLY_UP;
        d.CheckState();
        EXPECT_EQ(name(d.state), name(c.expected));
    }
}

TEST_F(DollBehaviourTest, ThrownClearOfTheVehicleNeverRidesItAgain) {
    Doll& d = launched({0, 20, 0});
    GameObject& piece = vehiclePiece({10, 50, 0});
    // The grip is still in place, but with the vehicle about 10 units away the ride ends all the
    // same.
    d.holderJoints.emplace_back(d.hip->gameObject().addComponent<FixedJoint>());
    d.onVehicle = true;
    body(d, "Hip").setVelocity({0, 20, 0});
    d.CheckState();
    EXPECT_FALSE(d.onVehicle);
    EXPECT_EQ(d.state, DOLL_SIMULATE_STATE::FLY_UP);

    // Puts the vehicle right at the hip. Closeness keeps a ride going but doesn't start one, so
    // with onVehicle cleared the doll stays in FLY_UP.
    piece.getComponent<Rigidbody>()->setPosition(d.hip->transform().position());
    engine.frame(1.f / 60);
    body(d, "Hip").setVelocity({0, 20, 0});
    d.CheckState();
    EXPECT_EQ(d.state, DOLL_SIMULATE_STATE::FLY_UP);
}

TEST_F(DollBehaviourTest, StatesSetTheirSprings) {
    Doll& d = launched({0, 20, 0});
    d.updateDollBehavior(DOLL_SIMULATE_STATE::FLY_UP);
    // Going through the table itself covers new rows as well. Each part named there must have a
    // hinge, because target and strength dereference it.
    for (const BehaviourAngles& row : DollBehaviour::table) {
        std::string partName(row.part);
        EXPECT_EQ(target(d, partName.c_str()), row.flyUp) << partName;
        EXPECT_EQ(strength(d, partName.c_str()), d.springForce) << partName;
    }
    d.updateDollBehavior(DOLL_SIMULATE_STATE::GROUND_DEFEND);
    EXPECT_EQ(target(d, "RightLeg"), 120);
    EXPECT_EQ(target(d, "RightKnee"), -90);

    // Entering this state only raises the flyingDown flag; RightLeg keeps the 120 from
    // GROUND_DEFEND until a frame moves the springs.
    d.updateDollBehavior(DOLL_SIMULATE_STATE::FLY_DOWN);
    EXPECT_TRUE(d.flyingDown);
    EXPECT_EQ(target(d, "RightLeg"), 120) << "the springs stay until the next frame";

    d.updateDollBehavior(DOLL_SIMULATE_STATE::RELAX);
    EXPECT_FALSE(d.flyingDown);
    for (const auto& [partName, p] : d.parts) {
        if (!p->partHingeJoint) continue;
        EXPECT_EQ(target(d, partName.c_str()), 0) << partName;
        EXPECT_EQ(strength(d, partName.c_str()), 0.75f * d.springForce) << partName;
    }

    d.updateDollBehavior(DOLL_SIMULATE_STATE::ON_VEHICLE);
    HingeJoint& knee = *part(d, "LeftKnee").partHingeJoint;
    // Each knee is aimed at the angle it already has, so the doll holds its pose on the vehicle,
    // with twice the usual force.
    EXPECT_EQ(knee.spring().targetPosition, knee.angle());
    EXPECT_EQ(knee.spring().spring, 2 * d.springForce);
}

TEST_F(DollBehaviourTest, FallingSwingsTheLimbsEveryHalfCycle) {
    Doll& d = launched({0, -1, 0});
    // One swing cycle lasts 1 second here, so the halves change every 0.5 seconds: 0.3 and 1.25
    // fall in a first half, 0.75 and 1.75 in a second.
    d.flyDownPhaseTime = 1;
    Physics::setGravity({0, -5, 0}); // keeps the hip falling, so the state stays FLY_DOWN
    engine.frame(1.f / 60);
    ASSERT_EQ(d.state, DOLL_SIMULATE_STATE::FLY_DOWN);
    ASSERT_TRUE(d.flyingDown);
    struct Check {
        float at;
        float rightArm, leftLeg;
    };
    // From the start of the fall: first half, second half, then the cycle again.
    const Check checks[] = {{0.3f, 130, 75}, {0.75f, 100, 15}, {1.25f, 130, 75}, {1.75f, 100, 15}};
    // The frame that entered FLY_DOWN has already used 1/60 of a second of the fall.
    float elapsed = 1.f / 60;
    for (const Check& c : checks) {
        // The checks give times since the start of the fall, so only the difference is run: 0.45
        // seconds from 0.3 to 0.75, then 0.5 each.
        seconds(c.at - elapsed);
        elapsed = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(target(d, "RightArm"), c.rightArm);
        EXPECT_EQ(target(d, "LeftLeg"), c.leftLeg);
    }
}

} // namespace
