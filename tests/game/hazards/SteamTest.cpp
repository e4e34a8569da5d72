/*
 * Spawns the steam vent template, steps the physics with bodies in its stream and compares the
 * velocities they gain. One test varies mass and position under a tilted vent, the other the time
 * scale.
 */
#include "game/hazards/Steam.h"

#include "MechanicalFixture.h"

using namespace sd;
using namespace sd::test;

namespace {

class SteamTest : public MechanicalTest {};

TEST_F(SteamTest, TheVentGivesLightAndHeavyBodiesTheSameAccelerationAlongItsUp) {
    GameObject& vent = spawn("Prop/SteamVent");
    vent.transform().setEulerAngles({0, 0, -30});
    Steam& steam = *vent.getComponent<Steam>();
    steam.windForce = 12;
    Vector3 up = vent.transform().up();
    Rigidbody& light = body("Light", up * 5, 0.5f);
    Rigidbody& heavy = body("Heavy", up * 8 + Vector3{0, 0, 0}, 80);
    Rigidbody& outside = body("Outside", {-20, 5, 0}, 1);
    seconds(0.5f);

    EXPECT_GT(Vector3::dot(light.velocity(), up), 4);
    // The masses are 0.5 and 80, so equal velocities need a push that grows with mass.
    EXPECT_NEAR(Vector3::distance(light.velocity(), heavy.velocity()), 0, 0.01f);
    EXPECT_NEAR(Vector3::distance(light.velocity().normalized(), up), 0, 0.01f);
    EXPECT_EQ(outside.velocity(), Vector3::zero());
}

TEST_F(SteamTest, TheBlowSlowsWithTheGameClock) {
    Steam& steam = *spawn("Prop/SteamVent").getComponent<Steam>();
    steam.windForce = 12;
    Rigidbody& puff = body("Puff", {0, 3, 0});
    seconds(0.5f);
    float atFullSpeed = puff.velocity().y;
    EXPECT_GT(atFullSpeed, 5);

    Time::setTimeScale(0.5f);
    Time::setFixedDeltaTime(step / 2);
    // The first half second gains about 12 * 0.5 = 6. Here the push is 6 for another half second
    // of game time, which adds 3.
    seconds(1); // another half second of game time, at half the push
    Time::setTimeScale(1);
    EXPECT_NEAR(puff.velocity().y - atFullSpeed, 3, 0.1f);
}

} // namespace
