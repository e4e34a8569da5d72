/*
 * Tests a vehicle from its creation through the engine start to the loss of its parts. Creation
 * turns bodies into parts with sounds, limits and core flags; startEngine then releases those
 * parts and powers the wheel's hinge. A break reaches the part's onJointBreak, which feeds the
 * vehicle's break count, the controller's score if there is a controller, the crash sound and the
 * gear effect. Tests call the hit and break handlers directly where they need an exact speed or
 * force, and use tearOff where the joint itself has to go.
 */
#include "VehicleFixture.h"
#include "engine/physics/Collision.h"
#include "engine/scene/StateDump.h"
#include "game/core/GameParticlesManager.h"
#include "game/ragdoll/Doll.h"

using namespace sd;
using namespace sd::test;

namespace {

class VehicleCommonTest : public VehicleTest {
protected:
    // The common engine start ignores its rider; a bare doll stands in.
    Doll& rider() { return GameObject::create("Rider").addComponent<Doll>(); }
    // The cast is unchecked, so it relies on FrontWheel being a VehicleWheel with its hinge set.
    // The creation test proves the type with a dynamic_cast.
    static HingeJoint& hinge(Vehicle& v) {
        return *static_cast<VehicleWheel&>(part(v, "FrontWheel")).wheelHingeJoint;
    }
};

TEST_F(VehicleCommonTest, CreationMakesPartsOfEveryBodyButCustomItemsAndWheelsByCaseSensitiveName) {
    Vehicle& v = vehicle();
    std::vector<std::string> names;
    for (const Ref<VehiclePart>& p : v.parts)
        names.push_back(p->gameObject().name());
    // The comparison is on order as well as content. Cargo has a body too, but as a custom item it
    // must not appear here.
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Seat", "Door", "FrontWheel", "wheelCover"}));
    EXPECT_EQ(v.PartToPush(), &part(v, "Body"));
    EXPECT_NE(dynamic_cast<VehicleWheel*>(&part(v, "FrontWheel")), nullptr);
    // The lower-case "wheel" in wheelCover must not match, so it stays a plain part without a
    // motor.
    EXPECT_EQ(dynamic_cast<VehicleWheel*>(&part(v, "wheelCover")), nullptr);

    for (const Ref<VehiclePart>& p : v.parts) {
        SCOPED_TRACE(p->gameObject().name());
        ASSERT_TRUE(p->hitAudio && p->crashAudio);
        EXPECT_EQ(p->hitAudio->clip(), "hit");
        EXPECT_EQ(p->crashAudio->clip(), "crash");
        // Two steps up, because the audio source hangs on a child inside the copied sound object,
        // and that copy hangs on the part.
        EXPECT_EQ(p->hitAudio->transform().parent()->parent(), &p->transform()) << "a copy under the part";
    }
    GameObject& cargo = *find(v.transform(), "Cargo");
    EXPECT_EQ(cargo.getComponent<VehiclePart>(), nullptr);
    EXPECT_EQ(cargo.transform().childCount(), 0) << "no sound copy";

    // Joints get the vehicle's limits; a piece under a jointless one is core.
    EXPECT_EQ(part(v, "Door").partJoint->breakForce(), 1e12f);
    // Body has no joint of its own, which makes it core. Seat is core through Body, while Door
    // hangs on a joint and may be lost without stopping the engine.
    EXPECT_EQ(part(v, "Body").partJoint, nullptr);
    EXPECT_TRUE(part(v, "Body").corePart);
    EXPECT_TRUE(part(v, "Seat").corePart);
    EXPECT_FALSE(part(v, "Door").corePart);
    EXPECT_EQ(part(v, "Door").listSprite.size(), 1u);
    EXPECT_EQ(part(v, "Door").rigidbody->maxAngularVelocity(), 20);
    EXPECT_TRUE(v.engineAudio && v.engineAudio->isPlaying());
    EXPECT_EQ(v.engineAudio->clip(), "engine-loop");
}

TEST_F(VehicleCommonTest, TheEngineStartFreesThePartsAndDrivesTheWheelsByThePower) {
    struct Case {
        float amount;
        float targetVelocity, force;
    };
    // Both motor values scale with the power: half power gives -600 * 0.5 = -300 and 300 * 0.5 =
    // 150. At zero the motor is still switched on, but with no speed to reach and no force.
    for (const Case& c : {Case{1, -600, 300}, Case{0.5f, -300, 150}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.amount);
        // Starting changes parents, bodies and motors, so each power gets a vehicle that has not
        // been started yet.
        freshScene();
        Vehicle& v = vehicle();
        GameObject& cargo = *find(v.transform(), "Cargo");
        // Taken before the start, so the later comparison shows that the engine start left the
        // cargo where it was.
        Transform* cargoParent = cargo.transform().parent();
        v.startEngine(c.amount, rider());
        EXPECT_TRUE(v.running);
        for (const Ref<VehiclePart>& p : v.parts) {
            EXPECT_EQ(p->transform().parent(), &v.transform()) << p->gameObject().name();
            EXPECT_FALSE(p->rigidbody->isKinematic()) << p->gameObject().name();
        }
        EXPECT_EQ(cargo.transform().parent(), cargoParent);
        EXPECT_TRUE(cargo.getComponent<Rigidbody>()->isKinematic());
        ASSERT_EQ(v.wheels.size(), 1u);
        HingeJoint& h = hinge(v);
        EXPECT_TRUE(h.useMotor());
        EXPECT_FLOAT_EQ(h.motor().targetVelocity, c.targetVelocity);
        EXPECT_FLOAT_EQ(h.motor().force, c.force);
        EXPECT_TRUE(h.motor().freeSpin);
    }
}

// The pitch climbs by about one a second from 1: two seconds give 1 + 2 = 3, and five would give 6
// but stop at 5. The ramp must not depend on the source playing, as the sound is off throughout.
TEST_F(VehicleCommonTest, TheEnginePitchRisesWithRunTimeToFiveEvenWithSoundOff) {
    player->setSound(false);
    Vehicle& v = vehicle();
    ASSERT_TRUE(v.engineAudio);
    EXPECT_FALSE(v.engineAudio->isPlaying());
    seconds(1);
    EXPECT_FLOAT_EQ(v.engineAudio->pitch(), 1) << "idle: no ramp before the start";
    v.startEngine(1, rider());
    seconds(2);
    // The tolerance leaves room for the ramp advancing in whole frames.
    EXPECT_NEAR(v.engineAudio->pitch(), 3, 0.05f);
    seconds(3);
    EXPECT_FLOAT_EQ(v.engineAudio->pitch(), 5);
    EXPECT_FALSE(v.engineAudio->isPlaying());
}

// The order matters: the door goes first, while the engine runs, to show that a non-core loss
// changes neither motor nor sound. The seat follows and ends the run, so the second count is 2.
TEST_F(VehicleCommonTest, BreakingANonCorePartScoresAndKeepsDrivingACorePartStopsTheEngine) {
    GameController& gc = standInController();
    Vehicle& v = vehicle();
    v.startEngine(1, rider());
    VehiclePart& door = part(v, "Door");
    tearOff(door);
    EXPECT_EQ(v.totalBreaks, 1);
    EXPECT_EQ(door.partJoint, nullptr);
    EXPECT_GT(gc.score.vehicleScore, 0);
    EXPECT_TRUE(door.crashAudio->isPlaying());
    EXPECT_TRUE(v.running);
    EXPECT_TRUE(hinge(v).useMotor());
    EXPECT_TRUE(v.engineAudio->isPlaying());

    tearOff(part(v, "Seat"));
    EXPECT_EQ(v.totalBreaks, 2);
    EXPECT_FALSE(v.running);
    EXPECT_FALSE(hinge(v).useMotor());
    EXPECT_FALSE(v.engineAudio->isPlaying());

    // The dump takes its vehicle from the controller, so one that merely exists in the scene is
    // left out until currentVehicle points to it.
    EXPECT_TRUE(StateDump::lookup(StateDump::collect(), "vehicle").is_null())
        << "not the controller's vehicle";
    gc.currentVehicle = Ref<Vehicle>(v);
    Json dumped = StateDump::lookup(StateDump::collect(), "vehicle");
    ASSERT_TRUE(dumped.contains("box"));
    EXPECT_TRUE(dumped["box"].is_object()) << "the vehicle has solid parts, so it has a box";
    // The box depends on where the parts have moved, so its kind is checked and it is then removed
    // to let the rest be compared exactly.
    dumped.erase("box");
    EXPECT_EQ(dumped, (Json{{"id", 3}, {"running", false}, {"totalBreaks", 2}, {"partsJoined", 2}}));
}

TEST_F(VehicleCommonTest, ABreakScoresByForceAboveTheThresholdAndMassRoundedHalfToEven) {
    struct Case {
        float force, mass;
        long long score;
    };
    const Case cases[] = {
        {1e9f, 4, 100},    // the force term counts only above 1.1e9
        {1.2e9f, 4, 2100}, // (10 * 2 + 1) * 100
        {0, 0.1f, 2},      // 2.5 rounds to the even 2
        {0, 0.3f, 8},      // 7.5 (as a float, just below) rounds to 8
    };
    GameController& gc = standInController();
    Vehicle& v = vehicle();
    VehiclePart& door = part(v, "Door");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        door.rigidbody->setMass(c.mass);
        // The score adds up over the cases, so each one is measured as a difference.
        long long before = gc.score.vehicleScore;
        door.onJointBreak(c.force);
        EXPECT_EQ(gc.score.vehicleScore - before, c.score);
    }
    // Every call counts as a break, even though all four came from the same door.
    EXPECT_EQ(v.totalBreaks, 4);
}

TEST_F(VehicleCommonTest, WithoutAControllerABreakCountsAndShowsGearsButScoresNothing) {
    // With no controller there is nowhere to put a score, and the break must still be counted and
    // shown.
    GameController::instance = nullptr;
    auto& effects = GameObject::create("Effects").addComponent<GameParticlesManager>();
    Resources::add("Test/Gears", {{"name", "Gears"}});
    effects.gearParticlePrefab = TemplateRef{"Test/Gears"};
    Vehicle& v = vehicle();
    v.startEngine(1, rider());
    VehiclePart& door = part(v, "Door");
    tearOff(door);
    EXPECT_EQ(v.totalBreaks, 1);
    ASSERT_EQ(effects.instantiatedPaticles.size(), 1u);
    // The gears have to appear at the part that broke, not at the vehicle's origin.
    EXPECT_NEAR(
        (effects.instantiatedPaticles[0]->transform().position() - door.transform().position()).magnitude(),
        0, 0.5f);
}

// The hit needs a speed strictly above 70, so 70 itself is silent. The crash ignores speed and
// follows just the two switches, which is why the threshold case still expects it.
TEST_F(VehicleCommonTest, AHitOverSeventyAndACrashSoundOnlyWithTheSoundSettingOnAVehicleThatMaySound) {
    struct Case {
        const char* name;
        bool sound, allowSound;
        float speed;
        bool hits, crashes;
    };
    const Case cases[] = {
        {"loud hit", true, true, 71, true, true},
        {"hit at the threshold", true, true, 70, false, true},
        {"sound setting off", false, true, 71, false, false},
        {"silent vehicle", true, false, 71, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        player->setSound(c.sound);
        Vehicle& v = vehicle();
        v.allowSound = c.allowSound;
        VehiclePart& door = part(v, "Door");
        Collision contact;
        contact.gameObject = &GameObject::create("Wall");
        contact.relativeVelocity = {0, -c.speed, 0};
        door.onCollisionEnter(contact);
        EXPECT_EQ(door.hitAudio->isPlaying(), c.hits);
        // A force of 1 is far below the scoring threshold, yet it must still sound the crash.
        door.onJointBreak(1);
        EXPECT_EQ(door.crashAudio->isPlaying(), c.crashes);
    }
}

// The engine's pitch belongs to its own run-time ramp, so it stays at the idle 1 while the parts'
// sounds follow the game time.
TEST_F(VehicleCommonTest, GameTimeSetsHitAndCrashPitchButNotTheEngine) {
    Vehicle& v = vehicle();
    v.OnGameTimeChange(0.75f);
    for (const Ref<VehiclePart>& p : v.parts) {
        EXPECT_FLOAT_EQ(p->hitAudio->pitch(), 0.75f);
        EXPECT_FLOAT_EQ(p->crashAudio->pitch(), 0.75f);
    }
    EXPECT_FLOAT_EQ(v.engineAudio->pitch(), 1);
}

} // namespace
