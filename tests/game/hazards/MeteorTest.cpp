#include "game/hazards/Meteor.h"

#include "game/hazards/MeteorShower.h"
#include "tests/game/hazards/ExplosivesFixture.h"

namespace sd::test {
namespace {

class MeteorTest : public ExplosivesTest {
protected:
    std::vector<Meteor*> meteors() { return engine.scenes().active().findObjectsOfType<Meteor>(); }
};

// Unlike a plain explosive, a meteor goes off on touching static scenery.
TEST_F(MeteorTest, ItExplodesOnItsFirstContactEvenWithStaticScenery) {
    scenery("Floor", {0, -3, 0}, {20, 1, 1});
    Rigidbody& rb = body("Meteor", {0, 0, 0});
    rb.gameObject().addComponent<Meteor>();
    Ref<GameObject> alive(rb.gameObject());
    engine.frame(step);
    // A gentle speed of 2, so force plays no part. In 1.5 s it covers 3 units, enough to reach the
    // floor's top at y = -2.5.
    rb.setVelocity({0, -2, 0});

    seconds(1.5f);

    EXPECT_FALSE(alive);
}

TEST_F(MeteorTest, TheShowerDropsMeteorsInItsRangeOnlyWhileSimulatingButItsTimersRunThroughout) {
    GameController& gc = standInController(GAMESTATE::PREGAME_READY);
    GameObject& object = GameObject::create("MeteorShower");
    object.transform().setPosition({10, 50, 0});
    auto& shower = object.addComponent<MeteorShower>();
    // Without a collider, so the meteors cannot set each other off.
    Resources::add("Test/Pebble", Json{{"name", "Pebble"}, {"components", {{{"type", "Meteor"}}}}});
    shower.meteorPrefab = TemplateRef{"Test/Pebble"};
    shower.boundLeft = -5;
    shower.boundRight = 8;
    shower.numSpawn = 3;

    // Long enough for the timers to make their first calls with nothing spawned, so the single
    // second below is enough for all three to drop something.
    seconds(3);
    EXPECT_TRUE(meteors().empty());
    EXPECT_TRUE(shower.isInvoking());

    gc.setState(GAMESTATE::SIMULATING);
    seconds(1);
    std::vector<Meteor*> dropped = meteors();
    EXPECT_GE(dropped.size(), 3u) << "three timers already past their first call, each at least every 0.75 s";
    for (Meteor* m : dropped) {
        Vector3 p = m->transform().position();
        // The bounds are offsets from the shower at x = 10: 10 - 5 = 5 and 10 + 8 = 18. With no
        // gravity the meteors stay at the height where they appeared.
        EXPECT_GE(p.x, 5);
        EXPECT_LE(p.x, 18);
        EXPECT_EQ(p.y, 50);
        float size = m->transform().localScale().x;
        EXPECT_GE(size, 0.75f);
        EXPECT_LE(size, 1);
    }
}

} // namespace
} // namespace sd::test
