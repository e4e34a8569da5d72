/*
 * Checks a flying blade that explodes on scenery but sticks in a doll part first, and the turret
 * that fires such blades. The blade tests launch one with shoot() and watch it through a Ref,
 * which turns false once the blade is gone. The turret tests build on the same fixture but use
 * motionless blades, so that a whole volley can be counted. As with other hazards that fire once
 * per attempt, a level reset has to arm the turret again.
 */
#include "MechanicalFixture.h"
#include "engine/physics/FixedJoint.h"
#include "game/core/GameTimeManager.h"
#include "game/core/Level.h"
#include "game/hazards/BladeTurret.h"
#include "game/hazards/ExplodingBlade.h"

using namespace sd;
using namespace sd::test;

namespace {

class BladeTest : public MechanicalTest {
protected:
    // The base goes first because it opens the preferences and creates the player data. The
    // slow-motion test later reaches the component made here through GameTimeManager::instance.
    void SetUp() override {
        MechanicalTest::SetUp();
        GameObject::create("GameTimeManager").addComponent<GameTimeManager>();
    }

    // The rotation is set before the frame and the shot, since the blade flies along its own
    // right: 0 degrees gives (1, 0, 0). The returned reference is only good until the blade
    // explodes, so callers keep a Ref beside it.
    ExplodingBlade& shoot(Vector3 from, float degrees) {
        GameObject& object = spawn("Hazard/ExplodingBlade", from);
        object.transform().setEulerAngles({0, 0, degrees});
        auto& blade = *object.getComponent<ExplodingBlade>();
        engine.frame(step);
        blade.shoot();
        return blade;
    }
    void wall(Vector3 at) {
        GameObject& object = GameObject::create("Wall");
        object.transform().setPosition(at);
        object.addComponent<BoxCollider>().setSize({1, 10});
    }
};

TEST_F(BladeTest, OnSceneryItExplodesAtOnceWithoutSlowingTime) {
    wall({6, 0, 0});
    // The crate is above the flight path and left of the wall's near face at x = 5.5, so a blast
    // at the wall drives it towards negative x.
    Rigidbody& crate = body("Crate", {4, 2, 0}, 1);
    ExplodingBlade& blade = shoot({0, 0, 0}, 0);
    Ref<ExplodingBlade> alive(blade);
    EXPECT_EQ(blade.shootVector, (Vector3{1, 0, 0}));
    seconds(0.3f);
    ASSERT_FALSE(alive) << "still flying";
    EXPECT_LT(crate.velocity().x, -1) << "the blast pushes nearby bodies away";
    seconds(1.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(BladeTest, InTheDollItSticksCutsAndExplodesASecondLaterSlowingTimeOnlyWithTheSlowSwitch) {
    for (bool slow : {true, false}) {
        SCOPED_TRACE(slow);
        player->setSlow(slow);
        // The pass with slow motion on runs first and may leave the clock slowed, which would
        // spoil the timings of the second.
        GameTimeManager::instance->normalTime();
        Doll& d = floatingDoll({10, 0, 0});
        DollPart& chest = d.getPart("Chest");
        int cut = 0;
        // Every part is listened to because the blade may meet another one before the chest. The
        // handlers refer to the local `cut`, so the doll has to be destroyed before this pass
        // ends.
        for (auto& [name, part] : d.parts)
            part->OnHit.add(this, [&](int damage, DollPart&) { cut = damage; });
        Vector3 target = chest.transform().position();
        ExplodingBlade& blade = shoot(target - Vector3{6, 0, 0}, 0);
        Ref<ExplodingBlade> alive(blade);
        seconds(0.4f);
        ASSERT_TRUE(alive);
        EXPECT_FALSE(blade.flying);
        EXPECT_FALSE(blade.collider->isTrigger());
        EXPECT_FALSE(blade.rigidbody->isKinematic());
        auto* joint = blade.getComponent<FixedJoint>();
        ASSERT_NE(joint, nullptr);
        // The part actually hit is found through the joint instead of being assumed to be the
        // chest. The expected damage drops its fraction: a speed of 25 with a multiplier of 0.5
        // would give 12.
        auto* part = joint->connectedBody()->getComponent<DollPart>();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(cut, int(blade.speed * part->partDamageMulti));
        EXPECT_GT(part->rigidbody->velocity().x, 0) << "the blade's impulse";

        // This makes 1.3 s since the shot, so a one-second fuse has run out only if the blade
        // stuck within the first 0.3 s.
        seconds(0.9f);
        EXPECT_FALSE(alive) << "exploded a second after sticking";
        EXPECT_FLOAT_EQ(Time::timeScale(), slow ? 0.5f : 1);
        GameObject::destroy(d.gameObject());
        seconds(1.5f);
    }
}

class BladeTurretTest : public BladeTest {
protected:
    // Both members are made before SetUp() runs. The target waits at x = 50 and carries a
    // DollPart.
    BladeTurret& turret = makeTurret();
    Rigidbody& target = body("Target", {50, 0, 0}, 1, true);

    BladeTurret& makeTurret() {
        // Blades that stay at the muzzle, so every one fired can be counted.
        Resources::add("Test/StillBlade", Json::parse(R"({"base": "Hazard/ExplodingBlade",
            "components": [{"type": "ExplodingBlade", "speed": 0}]})"));
        BladeTurret& t = *spawn("Prop/BladeTurret").getComponent<BladeTurret>();
        t.arrowPrefab = TemplateRef{"Test/StillBlade"};
        t.arrowCount = 3;
        t.delayShoot = 0.1f;
        return t;
    }
    size_t blades() { return engine.scenes().active().findObjectsOfType<ExplodingBlade>().size(); }
    void passBy() {
        target.setPosition({10, 6, 0});
        // Three blades 0.1 s apart are all out well within this half second. The target then
        // leaves, so that the next passBy() is a fresh entry.
        seconds(0.5f);
        target.setPosition({50, 0, 0});
        seconds(0.2f);
    }
};

TEST_F(BladeTurretTest, ItFiresOneAimedVolleyPerAttemptUntilTheLevelResetReArmsIt) {
    passBy();
    EXPECT_EQ(blades(), 3u);
    EXPECT_FALSE(turret.canAttack);
    // Aimed at where the target entered: up and to the right of the turret.
    float aim = turret.aimer->transform().eulerAngles().z;
    // The target enters at (10, 6) as seen from the turret: the arctangent of 6 / 10 is 30.96
    // degrees, and the same 0.6 is the slope expected of each blade's shootVector below.
    EXPECT_NEAR(aim, 30.96f, 1);
    for (ExplodingBlade* b : engine.scenes().active().findObjectsOfType<ExplodingBlade>()) {
        // With speed 0 the blades do not move, so this flag is what shows that they were launched.
        EXPECT_TRUE(b->flying);
        EXPECT_EQ(b->transform().parent(), nullptr);
        EXPECT_NEAR(b->shootVector.y / b->shootVector.x, 0.6f, 0.05f);
    }

    passBy();
    EXPECT_EQ(blades(), 3u) << "a second visit in the same attempt";

    GameObject::create("Level").addComponent<Level>().ResetLevel();
    engine.frame(step);
    EXPECT_EQ(blades(), 0u) << "the reset clears the blades of the attempt";
    EXPECT_TRUE(turret.canAttack);
    passBy();
    EXPECT_EQ(blades(), 3u);
}

} // namespace
