/*
 * Checks that a body too fast for the physics step still sets off a trigger it jumps over, and
 * that moving a kinematic body by hand does not. The constructor builds a thin gate at x = 1 and a
 * ball at the origin and runs one frame; each test then moves the ball and counts the gate's
 * calls.
 */
#include "game/ragdoll/DontGoThroughThings.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

struct TriggerLog : Component {
    int entered = 0;
    void onTriggerEnter(Collider&) override { ++entered; }
};

class DontGoThroughThingsTest : public ::testing::Test {
protected:
    Engine engine;
    TriggerLog* gate = nullptr;
    Rigidbody* body = nullptr;

    DontGoThroughThingsTest() {
        Physics::setGravity(Vector3::zero());
        Time::setFixedDeltaTime(1.f / 60);
        GameObject& zone = GameObject::create("Gate");
        zone.transform().setPosition({1, 0, 0});
        // With a width of 0.2 the gate spans x from 0.9 to 1.1.
        zone.addComponent<BoxCollider>().setSize({0.2f, 4, 1});
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
        gate = &zone.addComponent<TriggerLog>();
        GameObject& ball = GameObject::create("Ball");
        body = &ball.addComponent<Rigidbody>();
        ball.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 1});
        ball.addComponent<DontGoThroughThings>();
        engine.frame(1.f / 60);
    }
};

TEST_F(DontGoThroughThingsTest, AFastBodyStillTellsAThinTriggerItCrossed) {
    // The ball is 0.5 wide: its front starts at 0.25 and its back is at about 1.42 after one step,
    // so it overlaps the gate at neither end.
    body->setVelocity({100, 0, 0}); // 1.67 units per step: from clear of the gate to past it
    engine.frame(1.f / 60);
    engine.frame(1.f / 60);
    EXPECT_GT(body->position().x, 1.5f);
    // Exactly one, so the crossing is not reported again in the second frame.
    EXPECT_EQ(gate->entered, 1);
}

TEST_F(DontGoThroughThingsTest, AHandMoveOfAPosedBodyIsNoTunnelling) {
    body->setIsKinematic(true);
    body->transform().setPosition({3, 0, 0});
    engine.frame(1.f / 60);
    engine.frame(1.f / 60);
    EXPECT_EQ(body->position().x, 3);
    EXPECT_EQ(gate->entered, 0);
}

} // namespace
