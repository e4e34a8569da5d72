/*
 * Checks the doll as a whole: choosing poses, the launch, gripping and leaving a vehicle, points
 * for air time and flips, the end of an attempt by falling, and the state dump. Most tests make
 * the scene around the doll first, then the doll, then call StartSimulate and run frames. Some
 * results are there as soon as a call returns and others only after the next frame, so the place
 * of each frame between the checks matters. Gravity is off in the fixture, so bodies move only by
 * what a test or the doll does to them.
 */
#include "RagdollFixture.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/platform/Log.h"
#include "engine/scene/StateDump.h"
#include "game/hazards/Vehicle.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/Ground.h"
#include "game/ragdoll/PoseAnimator.h"

#include <cmath>

using namespace sd;
using namespace sd::test;

namespace {

class DollTest : public RagdollTest {
protected:
    GameController& gc = standInController();

    // A kinematic slab under the doll's hands, feet and hip that it can grip.
    Vehicle& vehicle(Vector3 centre = {0, 1.5f, 0}, Vector3 size = {6, 5, 1}) {
        GameObject& object = GameObject::create("Vehicle");
        object.transform().setPosition(centre);
        // Kinematic, so neither the launch nor the pull of the gripping doll moves the slab.
        object.addComponent<Rigidbody>().setIsKinematic(true);
        object.addComponent<BoxCollider>().setSize(size);
        return object.addComponent<Vehicle>();
    }
};

float localAngle(DollPart& part) { return part.transform().localEulerAngles().z; }

TEST_F(DollTest, EveryPoseSetOfTheDictionaryHasItsPoses) {
    Doll& d = doll();
    // A set with a count of 3 must have poses 0, 1 and 2, each named by the set and its number,
    // such as "NoVehicle2".
    for (const auto& [set, count] : d.anima->poseDictionary)
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(d.anima->anima->has(set + std::to_string(i))) << set << i;
}

TEST_F(DollTest, PosesWrapAroundWithinTheirSet) {
    Doll& d = doll();
    d.loadPose("NoVehicle", 0);
    d.prevPose();
    // The set has three poses, so one step back from 0 lands on 2 and the step forward below
    // returns to 0.
    EXPECT_EQ(d.currentPose, 2);
    // The pose reaches the transforms only when a frame runs. The angle is compared by its
    // difference, so that -188 and 172 count as the same.
    engine.frame(1.f / 60);
    EXPECT_NEAR(Mathf::deltaAngle(localAngle(part(d, "RightArm")), 172), 0, 0.01f) << "NoVehicle2: arms up";
    d.nextPose();
    EXPECT_EQ(d.currentPose, 0);
    EXPECT_EQ(d.anima->anima->current(), "NoVehicle0");

    d.loadPose("NoVehicle", 1);
    EXPECT_EQ(d.currentPose, 1) << "same set: the index is kept";
    d.loadPose("Bicycle", 1);
    EXPECT_EQ(d.currentPose, 0) << "another set starts at its first pose";
    d.nextPose();
    EXPECT_EQ(d.currentPose, 0) << "a set of one pose";

    LogCapture log;
    // No set has this name, so there is no count to wrap by: the index stays 0 in both directions
    // and the log says why.
    d.loadPose("Skateboard", 0);
    d.nextPose();
    EXPECT_EQ(d.currentPose, 0);
    d.prevPose();
    EXPECT_EQ(d.currentPose, 0);
    EXPECT_TRUE(log.contains("no pose name!"));
    EXPECT_EQ(d.anima->anima->current(), "Bicycle0") << "an unknown pose keeps the one shown";
}

TEST_F(DollTest, LaunchAtPowerZeroPushesNothingAndHidesTheMarker) {
    Doll& d = doll();
    // Power zero still starts the simulation: the parts become dynamic and hang directly under the
    // doll, only without any push.
    d.StartSimulate(0, nullptr);
    EXPECT_FALSE(d.pushStart->activeSelf());
    for (const auto& [name, p] : d.parts) {
        EXPECT_FALSE(p->rigidbody->isKinematic()) << name;
        EXPECT_EQ(p->rigidbody->velocity(), Vector3::zero()) << name;
        EXPECT_EQ(p->transform().parent(), &d.transform()) << name;
    }
}

TEST_F(DollTest, LaunchWithoutPartsNearTheMarkerPushesNothingAndKeepsItShown) {
    Doll& d = doll();
    // Far from all parts, so even full power finds nothing to push. That the marker stays shown
    // tells this case from a launch at power zero.
    d.pushStart->transform().setPosition({20, 20, 0});
    d.StartSimulate(1, nullptr);
    EXPECT_TRUE(d.pushStart->activeSelf());
    for (const auto& [name, p] : d.parts)
        EXPECT_EQ(p->rigidbody->velocity(), Vector3::zero()) << name;
}

TEST_F(DollTest, LaunchPushesAlongTheArrowWithAFewPercentOfChance) {
    Doll& d = doll();
    Vector3 arrow = d.pushEnd->transform().position() - d.pushStart->transform().position();
    d.StartSimulate(0.8f, nullptr);
    Rigidbody& hip = body(d, "Hip");
    // The hip has one collider, so one impulse of arrow x r x pushForce x 0.8 x
    // 0.25, r in [0.9, 1.1].
    float r = hip.velocity().magnitude() * hip.mass() / (arrow.magnitude() * d.pushForce * 0.8f * 0.25f);
    EXPECT_GE(r, 0.9f - 1e-4f);
    EXPECT_LE(r, 1.1f + 1e-4f);
    // Chance changes only the strength: the hip must fly exactly along the arrow.
    EXPECT_NEAR(Vector3::dot(hip.velocity().normalized(), arrow.normalized()), 1, 1e-4f);
    EXPECT_FALSE(d.pushStart->activeSelf());
}

TEST_F(DollTest, GripsTheVehicleAndEjectLetsGoWithOneUpwardKick) {
    // The slab must be there before the launch, as StartSimulate looks for something to grip at
    // once.
    Vehicle& car = vehicle();
    Doll& d = doll();
    d.StartSimulate(0.5f, &car);
    EXPECT_TRUE(car.running);
    EXPECT_TRUE(d.onVehicle);
    ASSERT_EQ(d.holderJoints.size(), d.Holders.size());
    EXPECT_TRUE(d.holdVehicle());
    EXPECT_EQ(d.holderJoints[0]->connectedBody(), car.getComponent<Rigidbody>());
    EXPECT_EQ(d.holderJoints[0]->breakForce(), d.holderBreakForce * car.holdMultiple);
    EXPECT_FALSE(d.holderJoints[0]->enablePreprocessing());

    Rigidbody& hip = body(d, "Hip");
    // Takes away the speed from the launch, so that what is measured next comes from eject alone:
    // an impulse of 450 gives a hip of mass 3 a speed of 150.
    hip.setVelocity(Vector3::zero());
    d.eject();
    // Already false before a frame has run, although the joints themselves are checked as gone
    // only after it.
    EXPECT_FALSE(d.holdVehicle());
    EXPECT_NEAR(hip.velocity().y, 450 / hip.mass(), 1e-3f);
    EXPECT_NEAR(hip.velocity().x, 0, 1e-4f);
    engine.frame(1.f / 60);
    EXPECT_EQ(d.holderJoints.size(), d.Holders.size()) << "entries stay after their joints are gone";
    for (const Ref<FixedJoint>& joint : d.holderJoints)
        EXPECT_FALSE(joint);
    EXPECT_FALSE(car.running) << "a doll that lets go stops the engine";
}

TEST_F(DollTest, NothingToGripMeansLettingGoAtOnce) {
    GameObject& eject = GameObject::create("EjectButton");
    gc.ejectButton = Ref<GameObject>(eject);
    GameObject& wall = GameObject::create("StaticWall");
    wall.transform().setPosition({0, 1.5f, 0});
    wall.addComponent<BoxCollider>().setSize({6, 5, 1});
    // The vehicle is 30 units away, out of reach, while the wall without a body surrounds the doll
    // where a vehicle would be.
    Vehicle& car = vehicle({30, 0, 0}, {1, 1, 1});
    Doll& d = doll();
    d.StartSimulate(1, &car);
    EXPECT_TRUE(d.holderJoints.empty()) << "a static collider grips nothing";
    // StartSimulate starts the engine even without a grip; the frame that follows finds nothing
    // held, stops it and hides the button.
    EXPECT_TRUE(car.running);
    engine.frame(1.f / 60);
    EXPECT_FALSE(car.running);
    EXPECT_FALSE(eject.activeSelf());
}

TEST_F(DollTest, EachHalfSecondInTheAirPaysMoreThanTheLast) {
    Doll& d = doll();
    d.StartSimulate(0, nullptr);
    seconds(1.2f);
    EXPECT_FALSE(d.isGrounded);
    // Awards fall due at 0.5 and 1.0 seconds, and the next one, due at 1.5, comes during the 0.45
    // seconds below.
    EXPECT_EQ(gc.score.airScore, 100 + 200);
    // One and a half frames of slack, as air time is counted in whole frames.
    EXPECT_NEAR(d.TotalAirTime, 1.2f, 1.5f / 60);
    seconds(0.45f);
    EXPECT_EQ(gc.score.airScore, 100 + 200 + 300);
}

TEST_F(DollTest, LandingEndsTheSpellInTheAir) {
    Doll& d = doll();
    d.StartSimulate(0, nullptr);
    seconds(0.45f);
    float airborne = d.TotalAirTime;
    // Set by hand, as there is no ground in this scene to touch.
    d.hip->touchGround = true;
    seconds(0.2f);
    EXPECT_TRUE(d.isGrounded);
    EXPECT_EQ(d.TotalAirTime, airborne);
    EXPECT_EQ(gc.score.airScore, 0) << "0.65 s since take-off, but on the ground";
}

TEST_F(DollTest, FallingFortyUnitsBelowTheLowestGroundEndsTheAttempt) {
    GameObject& ground = GameObject::create("Ground");
    // The slab is 2 high around -10, so its bottom lies at -11 and forty units below that is -51.
    // The hip at -50 is still within the limit, and at -51.5 it is past it.
    ground.transform().setPosition({0, -10, 0});
    ground.addComponent<BoxCollider>().setSize({50, 2, 1});
    ground.addComponent<Ground>();
    Doll& d = doll();
    d.StartSimulate(0, nullptr);
    seconds(0.1f);
    body(d, "Hip").setPosition({200, -50, 0}); // off the ground's end, but within reach of it
    seconds(0.1f);
    EXPECT_EQ(gc.State(), GAMESTATE::SIMULATING);
    body(d, "Hip").setPosition({200, -51.5f, 0});
    seconds(0.1f);
    EXPECT_EQ(gc.State(), GAMESTATE::POSTGAME);
}

TEST_F(DollTest, AFlipCountsWhenTheRawSumOfAngularSpeedsPasses360) {
    Doll& d = doll();
    Rigidbody& hip = body(d, "Hip");
    // One physics step per frame, each reading a hip turning at exactly 10
    // radians per second.
    auto step = [&] {
        // Set anew before each frame, so that joints and damping cannot wear the speed down
        // between readings.
        hip.setAngularVelocity({0, 0, 10});
        engine.frame(1.f / 60);
    };
    for (int i = 0; i < 36; ++i)
        step();
    EXPECT_EQ(d.TotalFlipCount, 0) << "36 x 10 is not above 360";
    // The 37th reading brings the sum to 370. The readings are added as they are, neither turned
    // into degrees nor multiplied by the step.
    step();
    EXPECT_EQ(d.TotalFlipCount, 1);
    EXPECT_EQ(gc.score.flipScore, 200);
    // The sum starts again from zero; the 10 above 360 is not carried into the next flip.
    EXPECT_EQ(d.rotation, 0);
}

TEST_F(DollTest, TheDumpShowsTheBehaviourAndTheAttempt) {
    // Set before the doll is made, so its first frame already runs in this state and not in a
    // running attempt.
    gc.setState(GAMESTATE::PREGAME_READY);
    Doll& d = doll();
    d.listBreakPart = {"Head"};
    Json dump = StateDump::collect()["doll"];
    EXPECT_EQ(dump["state"], "RELAX");
    EXPECT_EQ(dump["isGrounded"], true);
    EXPECT_EQ(dump["listBreakPart"], Json::array({"Head"}));
    EXPECT_EQ(dump["listTearedPart"], Json::array());
    EXPECT_EQ(dump["holdVehicle"], false);
    EXPECT_EQ(dump["TotalAirTime"], 0);
    EXPECT_EQ(dump["TotalFlipCount"], 0);
}

} // namespace
