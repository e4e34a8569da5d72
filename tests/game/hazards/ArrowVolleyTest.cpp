/*
 * Checks two hazards that answer a body entering their trigger zone with timed arrow volleys, once
 * per attempt. A test builds the hazard, runs a frame, sends the shared `hand` in with enter() and
 * counts the arrows in the active scene. The counts cover the whole scene, so an unchanged number
 * after a second entry means nothing more was fired. A level reset then has to clear the arrows
 * and arm the hazard again, which a third entry proves.
 */
#include "engine/physics/CircleCollider.h"
#include "game/core/Level.h"
#include "game/hazards/ArrowShower.h"
#include "game/hazards/ArrowTurret.h"
#include "tests/game/hazards/ExplosivesFixture.h"

#include <functional>

namespace sd::test {
namespace {

class ArrowVolleyTest : public ExplosivesTest {
protected:
    // Built during construction, after the base's engine but before SetUp() opens the preferences
    // and turns gravity off, so makeHand() must not depend on either.
    Rigidbody& hand = makeHand();

    Rigidbody& makeHand() {
        Rigidbody& rb = body("Hand", {40, 0, 0});
        rb.gameObject().addComponent<DollPart>();
        return rb;
    }

    // Out of every zone for a step, then at rest at `at`, then `wait` seconds for the volleys.
    void enter(Vector3 at, float wait = 0.6f) {
        // At x = 40 the hand is outside both hazards' zones. The frame lets physics notice that it
        // left; without it a second enter() at the same spot would not count as a new entry.
        hand.setPosition({40, 0, 0});
        engine.frame(step);
        hand.setPosition(at);
        // Gravity is off, so speed left from an earlier hit would carry the hand away during the
        // wait.
        hand.setVelocity(Vector3::zero());
        seconds(wait);
    }

    std::vector<Arrow*> arrows() { return engine.scenes().active().findObjectsOfType<Arrow>(); }

    // A shower 10 units up, turned over so it shoots down into its zone.
    ArrowShower& shower() {
        GameObject& object = GameObject::create("ArrowShower");
        object.transform().setPosition({0, 10, 0});
        object.transform().setEulerAngles({0, 0, 180});
        auto& zone = object.addComponent<BoxCollider>();
        // The half turn flips the local offset: 8 up from y = 10 becomes world y = 2, so the zone
        // spans x -3 to 3 and y -1 to 5.
        zone.setCenter({0, 8, 0});
        zone.setSize({6, 6, 1});
        zone.setIsTrigger(true);
        auto& s = object.addComponent<ArrowShower>();
        s.arrowPrefab = TemplateRef{"Hazard/Arrow"};
        s.arrowCount = 2;
        s.delayShoot = 0.1f;
        s.shootRange = 2;
        return s;
    }

    ArrowTurret& turret() {
        GameObject& object = GameObject::create("ArrowTurret");
        auto& zone = object.addComponent<CircleCollider>();
        zone.setRadius(6);
        zone.setIsTrigger(true);
        GameObject& aimer = GameObject::create("Aimer", &object.transform());
        GameObject& barrel = GameObject::create("Barrel", &aimer.transform());
        // One unit along the aimer's right, so turning the aimer swings the barrel around it: at
        // 45 degrees it sits near (0.71, 0.71).
        barrel.transform().setLocalPosition({1, 0, 0});
        auto& t = object.addComponent<ArrowTurret>();
        t.arrowPrefab = TemplateRef{"Hazard/Arrow"};
        t.aimer = Ref<GameObject>(aimer);
        t.barrel = Ref<GameObject>(barrel);
        t.arrowCount = 2;
        t.delayShoot = 0.1f;
        return t;
    }
};

TEST_F(ArrowVolleyTest, TheShowerRainsPairsOfArrowsAlongItsUpOncePerAttempt) {
    ArrowShower& s = shower();
    engine.frame(step);

    enter({0, 2, 0});
    std::vector<Arrow*> shot = arrows();
    // Each of the `arrowCount` = 2 volleys is a pair, hence four arrows.
    ASSERT_EQ(shot.size(), 4u);
    EXPECT_FALSE(s.canAttack);
    for (Arrow* a : shot) {
        EXPECT_NEAR(a->shootVector.x, 0, 1e-4f);
        EXPECT_NEAR(a->shootVector.y, -1, 1e-4f);
        EXPECT_EQ(a->transform().parent(), nullptr);
    }

    enter({0, 2, 0});
    EXPECT_EQ(arrows().size(), 4u) << "fired once per attempt";

    GameObject::create("Level").addComponent<Level>().ResetLevel();
    engine.frame(step);
    EXPECT_TRUE(arrows().empty());
    EXPECT_TRUE(s.canAttack);

    enter({0, 2, 0});
    EXPECT_EQ(arrows().size(), 4u) << "re-armed by the level reset";
}

TEST_F(ArrowVolleyTest, TheTurretAimsAtWhatEnteredOncePerAttemptAndTheResetGivesItTenShots) {
    ArrowTurret& t = turret();
    engine.frame(step);

    enter({3, 3, 0});
    std::vector<Arrow*> shot = arrows();
    ASSERT_EQ(shot.size(), 2u);
    // Seen from the turret at the origin, (3, 3) lies at 45 degrees, and the unit vector that way
    // is (0.707, 0.707).
    EXPECT_NEAR(t.aimer->transform().eulerAngles().z, 45, 0.5f);
    for (Arrow* a : shot) {
        EXPECT_NEAR(a->shootVector.x, std::sqrt(0.5f), 0.01f);
        EXPECT_NEAR(a->shootVector.y, std::sqrt(0.5f), 0.01f);
    }

    enter({3, 3, 0});
    EXPECT_EQ(arrows().size(), 2u) << "fired once per attempt";

    GameObject::create("Level").addComponent<Level>().ResetLevel();
    engine.frame(step);
    EXPECT_TRUE(arrows().empty());
    // The reset does not bring back the 2 set by the fixture, so the next volley is longer.
    EXPECT_EQ(t.arrowCount, 10);

    // Waits a single frame, enough to read the aim at (-3, 3), which is 135 degrees. The ten shots
    // at 0.1 s apart need about a second more, which the 1.2 s below covers.
    enter({-3, 3, 0}, step);
    EXPECT_NEAR(t.aimer->transform().eulerAngles().z, 135, 0.5f) << "re-armed by the level reset";
    seconds(1.2f);
    EXPECT_EQ(arrows().size(), 10u);
}

} // namespace
} // namespace sd::test
