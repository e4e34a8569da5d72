/*
 * Checks an explosive that goes off when a fast enough body strikes it, and what its blast does to
 * loose bodies and to a whole doll. The strike cases only ask whether the charge survived. The
 * blast tests call BlowUp() directly and read velocities before the next frame, while joints and
 * contacts have had no chance to change them. The charge itself is checked one frame later.
 */
#include "game/hazards/Explosive.h"

#include "tests/game/hazards/ExplosivesFixture.h"

namespace sd::test {
namespace {

using ExplosiveTest = ExplosivesTest;

struct StrikeCase {
    const char* name;
    // When false the roles swap: the explosive is flung at a wall without a Rigidbody, and
    // strikerSpeed is its own speed.
    bool strikerHasBody;
    float strikerSpeed;
    bool goesOff;
};

class ExplosiveStrikeTest : public ExplosivesTest, public ::testing::WithParamInterface<StrikeCase> {};

// Only bodies count: the explosive flung at a static wall survives however fast it goes.
TEST_P(ExplosiveStrikeTest, GoesOffOnlyWhenABodyStrikesItFasterThanTheTrigger) {
    const StrikeCase& c = GetParam();
    Explosive& e = explosive({0, 0, 0});
    Ref<GameObject> charge(e.gameObject());
    if (c.strikerHasBody) {
        body("Striker", {-3, 0, 0}).setVelocity({c.strikerSpeed, 0, 0});
    } else {
        scenery("Wall", {-3, 0, 0}, {1, 4, 1});
        engine.frame(step);
        e.rigidbody->setVelocity({-c.strikerSpeed, 0, 0});
    }
    seconds(0.5f);
    EXPECT_EQ(!charge, c.goesOff);
}

INSTANTIATE_TEST_SUITE_P(Strikes, ExplosiveStrikeTest,
                         ::testing::Values(StrikeCase{"FastBody", true, 30, true},
                                           StrikeCase{"SlowBody", true, 6, false},
                                           StrikeCase{"FastStaticWall", false, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The doll is stopped once, thrown by its hip, and every further part in range is pushed on its own;
// parts beyond the radius keep only the stop.
TEST_F(ExplosiveTest, TheBlastStopsTheDollOnceThrowsItsHipAndPushesEveryFurtherPartInRange) {
    Doll& d = floatingDoll({0, 0, 0});
    for (auto& [name, part] : d.parts)
        part->rigidbody->setVelocity({0, -50, 0});
    Vector3 centre = d.getPart("Hip").transform().position() + Vector3{-1.5f, 0, 0};
    const float blowForce = 200, radius = 2.2f;
    Explosive& e = explosive(centre, blowForce, radius);
    Ref<GameObject> charge(e.gameObject());
    // During this frame the parts drop about 50 / 60 = 0.83 units, which puts the hip roughly 1.7
    // from the centre, still inside the radius of 2.2.
    engine.frame(step);
    // Set again because the frame may have changed the speeds. Starting from -50 makes the stop
    // visible: a part out of range must read exactly zero.
    for (auto& [name, part] : d.parts)
        part->rigidbody->setVelocity({0, -50, 0});
    // Taken after the frame and right before the blast, so both see the parts in the same places.
    std::vector<Collider*> inRange = Physics::overlapSphere(centre, radius);

    e.BlowUp();

    DollPart& hip = d.getPart("Hip");
    Vector3 hipVelocity = hip.rigidbody->velocity();
    // Only the speed along the line away from the centre counts, and it must reach blowForce /
    // mass, less 1% for rounding: a mass of 2 would need 99.
    EXPECT_GT(Vector3::dot(hipVelocity, Vector3::direction(centre, hip.transform().position())),
              blowForce / hip.rigidbody->mass() * 0.99f);
    int pushed = 0, inRangeParts = 0;
    for (auto& [name, part] : d.parts) {
        bool reached = std::ranges::any_of(
            inRange, [&](Collider* c) { return &c->gameObject() == &part->gameObject(); });
        Vector3 v = part->rigidbody->velocity();
        if (!reached) {
            EXPECT_EQ(v, Vector3::zero()) << name << " is out of range and only stopped";
            continue;
        }
        ++inRangeParts;
        if (part.get() == &hip) continue;
        Vector3 away = Vector3::direction(centre, part->transform().position());
        if (Vector3::dot(v, away) > blowForce / part->rigidbody->mass() * 0.99f) ++pushed;
    }
    // The first part reached stands for the doll and is not pushed itself.
    EXPECT_GE(inRangeParts, 3);
    // Two reached parts may be absent from `pushed`: the hip, skipped above, and the first one
    // reached. With three in range at least one must still have been pushed.
    EXPECT_GE(pushed, inRangeParts - 2);
    engine.frame(step);
    EXPECT_FALSE(charge);
}

TEST_F(ExplosiveTest, LooseBodiesInRangeArePushedAwayAndTheChargeIsGone) {
    Rigidbody& near = body("Near", {2, 0, 0}, 2);
    Rigidbody& far = body("Far", {9, 0, 0});
    Explosive& e = explosive({0, 0, 0}, 100, 5);
    Ref<GameObject> charge(e.gameObject());
    engine.frame(step);

    e.BlowUp();
    e.BlowUp(); // a second request in the same step changes nothing

    // 100 / mass 2 = 50, whatever the distance inside the radius; a second blast would have made
    // it 100. The far body at 9 is outside the radius of 5.
    EXPECT_NEAR(near.velocity().x, 50, 0.01f);
    EXPECT_NEAR(near.velocity().y, 0, 0.01f);
    EXPECT_EQ(far.velocity(), Vector3::zero());
    engine.frame(step);
    EXPECT_FALSE(charge);
}

} // namespace
} // namespace sd::test
