/*
 * Builds a saw and checks its spin, its push on a resting box, the damage it deals and its sound.
 * The fling test lets physics make the contacts, while the damage and sound tests hand ready-made
 * Collision values to the saw's handlers so that speed and order are exact. Each test gets its
 * saws from saw(), which fills in the fields while the object is inactive and only then activates
 * it.
 */
#include "game/hazards/Saw.h"

#include "MechanicalFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Random.h"

#include <set>

using namespace sd;
using namespace sd::test;

namespace {

class SawTest : public MechanicalTest {
protected:
    Saw& saw(int side) {
        GameObject& object = GameObject::create("Saw");
        object.setActive(false); // so the fields are set before it is created
        object.addComponent<CircleCollider>().setRadius(1);
        GameObject& disc = GameObject::create("Disc", &object.transform());
        Saw& s = object.addComponent<Saw>();
        s.rotateSide = side;
        s.rotator = Ref<GameObject>(disc);
        s.rotateSpeed = 90;
        s.torqueHit = 6;
        object.setActive(true);
        return s;
    }
};

TEST_F(SawTest, ItSpinsAndFlingsWhatRestsOnItTheWayItTurns) {
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        engine.scenes().resetActive();
        Physics::setGravity({0, -9.81f, 0}); // keeps the box pressed on the disc
        Saw& s = saw(side);
        Rigidbody& box = body("Box", {0, 1.5f, 0});
        seconds(0.25f);
        // Seen from the box the normal points down, so the push along the edge goes to -x for +1.
        EXPECT_LT(box.velocity().x * float(side), -0.2f);
        EXPECT_GT(box.angularVelocity().z * float(side), 0.2f);
        // 90 degrees a second for 0.25 s is 22.5; the angle reads back in 0 to 360, so the other
        // direction shows as 337.5.
        EXPECT_NEAR(s.rotator->transform().localEulerAngles().z, side > 0 ? 22.5f : 360 - 22.5f, 1);
    }
}

TEST_F(SawTest, PlacedWithoutADirectionItPicksOneOnceOnCreation) {
    std::set<int> picked;
    // Side 0 leaves the choice to the saw. Both directions must turn up among the sixteen seeds,
    // so a saw stuck on one side would leave a single entry in the set.
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        Random::seed(seed);
        Saw& s = saw(0);
        EXPECT_TRUE(s.rotateSide == 1 || s.rotateSide == -1) << s.rotateSide;
        int first = s.rotateSide;
        seconds(0.1f);
        EXPECT_EQ(s.rotateSide, first);
        picked.insert(first);
    }
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(SawTest, ItCutsDollPartsByTheContactSpeedRoundedHalfToEven) {
    struct Case {
        float speed, multiplier;
        int minDamage;
        int damage;
    };
    // The minimum damage joins before the rounding: 2.75 * 2 + 3 = 8.5 gives 8, while rounding 5.5
    // first would give 9. Likewise 1.5 * 3 = 4.5 gives 4.
    const Case cases[] = {
        {2.5f, 1, 0, 2}, {3.5f, 1, 0, 4}, {1.5f, 3, 0, 4}, {2.5f, 1, 10, 12}, {2.75f, 2, 3, 8},
    };
    Saw& s = saw(1);
    Doll& d = floatingDoll({0, 10, 0});
    DollPart& chest = d.getPart("Chest");
    int taken = -1;
    chest.OnHit.add(this, [&](int damage, DollPart&) { taken = damage; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        chest.partDamageMulti = c.multiplier;
        d.minDamage = c.minDamage;
        Collision hit{chest.getComponent<Collider>(),           chest.rigidbody.get(), &chest.gameObject(),
                      {ContactPoint{{0, 1, 0}, {0, -1, 0}, 0}}, {0, c.speed, 0},       {}};
        // Two cases in a row expect 4, so without this reset a hit that never arrived would pass
        // on the old value.
        taken = -1;
        s.onCollisionStay(hit);
        EXPECT_EQ(taken, c.damage);
    }
}

TEST_F(SawTest, OnlyTheFirstTouchSoundsAndOnlyWithSoundOn) {
    Saw& s = saw(1);
    Rigidbody& box = body("Box", {0, 1.5f, 0});
    Collision hit{box.getComponent<Collider>(),
                  &box,
                  &box.gameObject(),
                  {ContactPoint{{0, 1, 0}, {0, -1, 0}, 0}},
                  {},
                  {}};
    ASSERT_TRUE(s.sawAudio);
    EXPECT_FLOAT_EQ(s.sawAudio->volume(), 0.1f);
    EXPECT_FALSE(s.sawAudio->isPlaying());
    // A contact that merely lasts must stay silent, so this call comes before the first touch
    // starts the clip.
    s.onCollisionStay(hit);
    EXPECT_FALSE(s.sawAudio->isPlaying());
    s.onCollisionEnter(hit);
    EXPECT_TRUE(s.sawAudio->isPlaying());
    EXPECT_EQ(s.sawHitClip, "saw");

    // The first saw is already playing, so silence can only be shown on a fresh one.
    Saw& quiet = saw(1);
    player->setSound(false);
    quiet.onCollisionEnter(hit);
    EXPECT_FALSE(quiet.sawAudio->isPlaying());
}

} // namespace
