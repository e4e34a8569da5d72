/*
 * Checks how a doll's parts turn damage into score and into what is seen on screen. Damage above
 * one threshold scores, starts a particle effect and tints the skin; above a second one it also
 * breaks the bone, which is shown briefly and noted in the doll's list. Once its hinge is gone, a
 * part stops reacting. Many effects run over time, so the tests let the engine run with seconds()
 * before looking again.
 */
#include "RagdollFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/core/GameParticlesManager.h"
#include "game/core/GameTimeManager.h"

using namespace sd;
using namespace sd::test;

namespace {

// Members are initialised in the order they are declared, so the controller and the effects
// manager exist before doll() is called.
class DollPartTest : public RagdollTest {
protected:
    GameController& gc = standInController();
    GameParticlesManager& effects = GameObject::create("Effects").addComponent<GameParticlesManager>();
    Doll& d = doll();

    // The part must have a child of this name with a SpriteRenderer, as nothing here checks for
    // null.
    SpriteRenderer& sprite(const char* partName, const char* child) {
        return *part(d, partName).transform().find(child)->gameObject().getComponent<SpriteRenderer>();
    }
};

TEST_F(DollPartTest, HitsScoreAboveMinDamageAndBreakBonesAbovePartBreakForce) {
    struct Case {
        const char* name;
        int damage;
        long long damageScore, boneScore;
        bool bleeds, bone;
    };
    const int min = d.minDamage, brk = d.partBreakForce;
    // The thresholds need a gap between them, or "just above minDamage" would already be a break.
    ASSERT_LT(min + 1, brk);
    const Case cases[] = {
        {"equal to minDamage: nothing", min, 0, 0, false, false},
        {"just above minDamage: a hit", min + 1, min + 1, 0, true, false},
        {"equal to partBreakForce: still only a hit", brk, brk, 0, true, false},
        {"above partBreakForce: a hit and a break", brk + 1, brk + 1, brk + 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases hit the same arm, so score, particles, break list and colour are put back
        // first. Otherwise a case would see what the one before it left.
        gc.score.reset();
        effects.ResetParticles();
        d.listBreakPart.clear();
        DollPart& arm = part(d, "RightArm");
        arm.setColor(arm.baseColor);
        arm.Damage(c.damage, {1, 2, 0});
        EXPECT_EQ(gc.score.damageScore, c.damageScore);
        EXPECT_EQ(gc.score.boneBreakScore, c.boneScore);
        // A break counts the damage twice, once as a hit and once as a broken bone: brk + 1 gives
        // a total of 2 x (brk + 1).
        EXPECT_EQ(gc.score.totalScore, c.damageScore + c.boneScore);
        EXPECT_EQ(effects.instantiatedPaticles.size(), c.bleeds ? 1u : 0u);
        EXPECT_EQ(sprite("RightArm", "Skin").color() == DollPart::hitColor(), c.bleeds);
        EXPECT_EQ(arm.boneSpite->activeSelf(), c.bone);
        EXPECT_EQ(d.listBreakPart,
                  c.bone ? std::vector<std::string>{"RightArm"} : std::vector<std::string>{});
        seconds(DollPart::boneShowTime + 0.05f);
        EXPECT_FALSE(arm.boneSpite->activeSelf()) << "the bone shows for half a second";
    }
}

TEST_F(DollPartTest, ContactDamageIsRelativeSpeedTimesMultiplierCutTowardZero) {
    Collision hit;
    hit.gameObject = &GameObject::create("Wall");
    // Chosen so that the head's multiplier of 1.25 gives a fraction. With a minDamage of 10 the
    // speed is 13 / 1.25 + 0.5 = 10.9, the damage 13.625 and the score 13.
    hit.relativeVelocity = {float(d.minDamage + 3) / 1.25f + 0.5f, 0, 0};
    hit.contacts.push_back({{0, 4, 0}, {1, 0, 0}, 0});
    part(d, "Head").onCollisionEnter(hit);
    // (minDamage + 3 + 0.625) cut toward zero.
    EXPECT_EQ(gc.score.damageScore, d.minDamage + 3);
}

TEST_F(DollPartTest, TornPartTakesNoMoreDamage) {
    DollPart& arm = part(d, "LeftArm");
    // Losing the hinge is what tears the part. It notices this while the engine runs, hence the
    // wait before the check.
    GameObject::destroy(arm.partHingeJoint.get());
    seconds(0.1f);
    ASSERT_TRUE(arm.teared);
    EXPECT_EQ(d.listTearedPart, std::vector<std::string>{"LeftArm"});
    EXPECT_EQ(gc.score.dismemberScore, 375) << "a first torn arm: 1.0 x 75 x (1 + 4)";

    // Clears the score for the tear itself, so that the total below shows only what the new damage
    // adds.
    gc.score.reset();
    effects.ResetParticles();
    arm.Damage(d.partBreakForce + 50, {0, 0, 0});
    EXPECT_EQ(gc.score.totalScore, 0);
    EXPECT_TRUE(effects.instantiatedPaticles.empty());
    EXPECT_EQ(sprite("LeftArm", "Skin").color(), d.alterColor);
    EXPECT_FALSE(arm.boneSpite->activeSelf());
}

TEST_F(DollPartTest, OnlyTheFirstBreakOfEachVitalPartSlowsTime) {
    GameTimeManager& time = GameObject::create("GameTime").addComponent<GameTimeManager>();
    engine.frame(1.f / 60);
    const int hard = d.partBreakForce + 1;
    struct Step {
        const char* partName;
        bool slows;
    };
    // The order matters: the second hit on the head follows its first break and must not slow time
    // again. The arm is no vital part, while chest and hip each have a first break of their own.
    const Step steps[] = {
        {"Head", true}, {"Head", false}, {"RightArm", false}, {"Chest", true}, {"Hip", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.partName);
        // Ends the slowdown of the step before, which would otherwise pass for an effect of this
        // one.
        time.normalTime();
        part(d, s.partName).Damage(hard, {0, 0, 0});
        EXPECT_EQ(Time::timeScale() < 1, s.slows);
    }
}

TEST_F(DollPartTest, SpritesTakeColourAndOrderExceptRrrAndTheBone) {
    EXPECT_EQ(sprite("Chest", "Skin").color(), d.mainColor);
    EXPECT_EQ(sprite("RightArm", "Skin").color(), d.mainColor);
    EXPECT_EQ(sprite("LeftLeg", "Skin").color(), d.alterColor);
    // The order puts the left leg behind the chest and the right knee in front of it: 0, 5, 10.
    EXPECT_EQ(sprite("LeftLeg", "Skin").sortingOrder(), 0);
    EXPECT_EQ(sprite("Chest", "Skin").sortingOrder(), 5);
    EXPECT_EQ(sprite("RightKnee", "Skin").sortingOrder(), 10);

    SpriteRenderer& face = sprite("Head", "rrr");
    SpriteRenderer& skull = sprite("Head", "bone");
    const Color faceColor = face.color(), skullColor = skull.color();
    const int faceOrder = face.sortingOrder();
    DollPart& head = part(d, "Head");
    EXPECT_EQ(head.boneSpite.get(), &skull.gameObject());
    EXPECT_FALSE(skull.gameObject().activeSelf()) << "hidden until a break";
    head.setColor(Color::hex(0x123456));
    // Gives the whole head a new colour and order. Only the skin may take them; the sprites named
    // rrr and bone keep their own.
    head.setPart(d, 1.25f, Color::hex(0x654321), 7, 100);
    EXPECT_EQ(face.color(), faceColor);
    EXPECT_EQ(face.sortingOrder(), faceOrder);
    EXPECT_EQ(skull.color(), skullColor);
    EXPECT_EQ(sprite("Head", "Skin").color(), Color::hex(0x654321));
    EXPECT_EQ(sprite("Head", "Skin").sortingOrder(), 7);
}

TEST_F(DollPartTest, HitColourFadesBackOverTwoSecondsFromTheLatestHit) {
    DollPart& chest = part(d, "Chest");
    SpriteRenderer& skin = sprite("Chest", "Skin");
    chest.Damage(d.minDamage + 1, {0, 0, 0});
    seconds(1);
    // One second is half of the fade, so the colour is midway. The tolerance allows for the length
    // of a frame.
    EXPECT_NEAR(skin.color().r, Color::lerp(d.mainColor, DollPart::hitColor(), 0.5f).r, 0.02f);
    chest.Damage(d.minDamage + 1, {0, 0, 0});
    EXPECT_EQ(skin.color(), DollPart::hitColor()) << "a new hit jumps back to the full hit colour";
    seconds(1);
    Color halfway = Color::lerp(d.mainColor, DollPart::hitColor(), 0.5f);
    EXPECT_NEAR(skin.color().g, halfway.g, 0.02f);
    EXPECT_NEAR(skin.color().b, halfway.b, 0.02f);
    // 2.1 seconds after the second hit the fade is over, so the colour can be compared exactly.
    seconds(1.1f);
    EXPECT_EQ(skin.color(), d.mainColor) << "the last step gives exactly the base colour";
}

TEST_F(DollPartTest, SpringsNeedAHinge) {
    DollPart& hip = part(d, "Hip");
    // The hip has no hinge. The call must do nothing, and must not create one.
    hip.SetSpring(5, 0, 30);
    EXPECT_FALSE(hip.partHingeJoint);

    DollPart& knee = part(d, "RightKnee");
    knee.SetSpring(5, 0, -40);
    EXPECT_TRUE(knee.partHingeJoint->useSpring());
    EXPECT_EQ(knee.partHingeJoint->spring().spring, 5);
    EXPECT_EQ(knee.partHingeJoint->spring().targetPosition, -40);
    // Without a target angle the spring holds the knee at the angle it has now.
    knee.SetSpring(3, 0);
    EXPECT_EQ(knee.partHingeJoint->spring().targetPosition, knee.partHingeJoint->angle());
}

} // namespace
