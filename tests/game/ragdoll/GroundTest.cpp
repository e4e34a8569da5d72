/*
 * Builds small scenes out of boxes, runs the engine at 60 frames a second and asks detectors
 * whether they reach the ground. A detector may touch the ground itself, or reach it through a
 * linked detector or the one it is colliding with, so the tests check both the direct flag and the
 * answer of the search. Each search fills a list of visited detectors, which the tests empty
 * before the next one. The dust test instead passes hand-made collisions straight to the ground.
 */
#include "game/ragdoll/Ground.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/core/GameParticlesManager.h"
#include "game/hazards/Vehicle.h"
#include "game/hazards/VehiclePart.h"
#include "game/ragdoll/GroundDetector.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

class GroundTest : public ::testing::Test {
protected:
    Engine engine;

    // Without a Rigidbody the box stays where it is put, which is what the floors rely on; a
    // dynamic one falls and can be moved by its body. Sizes are full extents, so a box of height 1
    // at y = -0.5 has its top at 0.
    static GameObject& box(const char* name, Vector3 position, Vector3 size, bool dynamic) {
        GameObject& object = GameObject::create(name);
        object.transform().setPosition(position);
        if (dynamic) object.addComponent<Rigidbody>();
        object.addComponent<BoxCollider>().setSize(size);
        return object;
    }
};

TEST_F(GroundTest, AFootOnAVehiclePieceRestingOnTheGroundIsGrounded) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 1}, false).addComponent<Ground>();
    // The car's underside starts at 0.55 - 0.5 = 0.05, just above the floor, so the contact comes
    // from a real landing.
    GameObject& car = box("Car", {0, 0.55f, 0}, {3, 1, 1}, true);
    car.addComponent<Vehicle>();
    // The hip has no body and its underside hangs at 2.3, while the top of the foot is at 1.5.
    // They never touch, so the link is the hip's only way to the ground.
    GameObject& hip = box("Hip", {0, 2.6f, 0}, {0.6f, 0.6f, 1}, false);
    auto& hipDetector = hip.addComponent<GroundDetector>();
    GameObject& foot = box("Foot", {0.5f, 1.3f, 0}, {0.4f, 0.4f, 1}, true);
    auto& footDetector = foot.addComponent<GroundDetector>();
    hipDetector.AddLink(footDetector);
    hipDetector.AddLink(footDetector);
    EXPECT_EQ(hipDetector.listNext.size(), 1u) << "a link is made once";

    for (int i = 0; i < 90; ++i)
        engine.frame(1.f / 60);
    // The test adds only a Vehicle to the car, so this also checks that a VehiclePart comes with
    // it.
    auto* piece = car.getComponent<VehiclePart>();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->touchGround);
    EXPECT_FALSE(footDetector.touchGround);
    EXPECT_EQ(footDetector.colliding.get(), piece);
    std::vector<GroundDetector*> visited;
    // The search has to go from the hip over its link to the foot, from the foot to the piece it
    // stands on, and end at that piece's own ground contact.
    EXPECT_TRUE(hipDetector.CheckForGrounded(visited));

    // Lifted off, the piece no longer reaches the ground, and neither does the
    // foot.
    Physics::setGravity(Vector3::zero());
    car.getComponent<Rigidbody>()->setPosition({0, 30, 0});
    // The foot's underside is now at 30.8 and the car's top at 30.5, so the contact between these
    // two ends as well. Without gravity both stay there during the three frames.
    foot.getComponent<Rigidbody>()->setPosition({0.5f, 31, 0});
    for (int i = 0; i < 3; ++i)
        engine.frame(1.f / 60);
    visited.clear();
    EXPECT_FALSE(hipDetector.CheckForGrounded(visited));
}

TEST_F(GroundTest, AVehiclePieceReachesTheGroundThroughTheVehicleOnlyWhileJoinedToIt) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 1}, false).addComponent<Ground>();
    GameObject& car = box("Car", {0, 0.55f, 0}, {3, 1, 1}, true);
    GameObject& seat = box("Seat", {0, 3, 0}, {1, 0.5f, 1}, true);
    seat.transform().setParent(&car.transform());
    // The seat's underside is at 2.75 and the car's top at 1.05, so no contact helps the seat:
    // only this joint leads to the car.
    seat.addComponent<FixedJoint>().setConnectedBody(car.getComponent<Rigidbody>());
    auto& vehicle = car.addComponent<Vehicle>();
    // Limits this high keep the landing from breaking the seat off before the first check.
    vehicle.breakForce = vehicle.breakTorque = 1e12f;
    for (int i = 0; i < 30; ++i)
        engine.frame(1.f / 60);
    auto* piece = seat.getComponent<VehiclePart>();
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->touchGround);
    std::vector<GroundDetector*> visited;
    EXPECT_TRUE(piece->CheckForGrounded(visited)) << "its car stands on the floor";

    GameObject::destroy(seat.getComponent<FixedJoint>()); // broken off
    // The destroyed joint needs a frame to take effect. The test does not undo the parenting, so a
    // bare transform link must not count as a way to the ground.
    engine.frame(1.f / 60);
    visited.clear();
    EXPECT_FALSE(piece->CheckForGrounded(visited));
}

TEST_F(GroundTest, ABodySlidingFromOneGroundBoxOntoTheNextStaysGrounded) {
    // Two floor boxes meet at x = 0; the block slides across the seam without ever leaving the floor.
    box("FloorA", {-5, -0.5f, 0}, {10, 1, 1}, false).addComponent<Ground>();
    box("FloorB", {5, -0.5f, 0}, {10, 1, 1}, false).addComponent<Ground>();
    // The block spans x = -2.5 to -0.5, so it starts wholly on the first box.
    GameObject& block = box("Block", {-1.5f, 0.5f, 0}, {2, 1, 1}, true);
    auto& detector = block.addComponent<GroundDetector>();
    auto* body = block.getComponent<Rigidbody>();
    body->setDrag(0);
    for (int i = 0; i < 20; ++i)
        engine.frame(1.f / 60);
    ASSERT_TRUE(detector.touchGround);

    bool alwaysGrounded = true;
    // At speed 3 a frame moves the block 0.05, so the 4.5 units to x = 3 take about 90 frames. The
    // limit of 120 ends the loop if the block gets stuck.
    for (int i = 0; i < 120 && block.transform().position().x < 3; ++i) {
        // The vertical speed is kept so that gravity goes on pressing the block onto the floor.
        body->setVelocity({3, body->velocity().y, 0});
        engine.frame(1.f / 60);
        // Checked after every frame, because contact lost for one frame at the seam would no
        // longer show at the end.
        alwaysGrounded = alwaysGrounded && detector.touchGround;
    }
    EXPECT_GT(block.transform().position().x, 2) << "it has left the first box";
    EXPECT_TRUE(alwaysGrounded) << "leaving one of two ground boxes keeps the contact with the other";

    body->setPosition({3, 20, 0}); // lifted off both
    for (int i = 0; i < 3; ++i)
        engine.frame(1.f / 60);
    EXPECT_FALSE(detector.touchGround);
}

TEST_F(GroundTest, CyclesThroughContactsEndWithoutGround) {
    auto& a = GameObject::create("A").addComponent<GroundDetector>();
    auto& b = GameObject::create("B").addComponent<GroundDetector>();
    engine.frame(1.f / 60);
    // The objects have no colliders, so the contacts are set by hand: each detector rests on the
    // other, and A also has a link to B. A search that did not remember its visits would go round
    // forever.
    a.colliding = Ref<GroundDetector>(b);
    b.colliding = Ref<GroundDetector>(a);
    a.AddLink(b);
    std::vector<GroundDetector*> visited;
    EXPECT_FALSE(a.CheckForGrounded(visited));
    EXPECT_EQ(visited.size(), 2u);
    b.touchGround = true;
    visited.clear();
    EXPECT_TRUE(a.CheckForGrounded(visited));
}

TEST_F(GroundTest, DustNeedsAWholeNumberSpeedOf65OnImpactAnd82WhileSliding) {
    auto& effects = GameObject::create("Effects").addComponent<GameParticlesManager>();
    effects.dustParticlePrefab = TemplateRef{"Effects/Dust"};
    auto& ground = GameObject::create("Floor").addComponent<Ground>();
    GameObject& rock = box("Rock", {0, 5, 0}, {1, 1, 1}, true);
    Physics::setGravity(Vector3::zero()); // the rock's own speed stays 0
    engine.frame(1.f / 60);
    struct Case {
        const char* name;
        float speed;
        bool stay;
        bool dust;
    };
    // The values just below each limit tell cutting off from rounding: 64.9 cut to a whole number
    // is 64 and gives no dust, while rounded it would be 65 and pass.
    const Case cases[] = {
        {"impact at 64.9", 64.9f, false, false},
        {"impact at 65", 65.0f, false, true},
        {"slide at 81.9", 81.9f, true, false},
        {"slide at 82", 82.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the dust of the case before, so the count below belongs to this case alone.
        effects.ResetParticles();
        Collision contact;
        contact.gameObject = &rock;
        contact.rigidbody = rock.getComponent<Rigidbody>();
        contact.collider = rock.getComponent<BoxCollider>();
        // The speed comes only from the collision's relative velocity, here along the contact
        // normal, as the rock itself is at rest.
        contact.relativeVelocity = {0, c.speed, 0};
        contact.contacts.push_back({{0, 0, 0}, {0, 1, 0}, 0});
        if (c.stay)
            ground.onCollisionStay(contact);
        else
            ground.onCollisionEnter(contact);
        EXPECT_EQ(effects.instantiatedPaticles.size(), c.dust ? 1u : 0u);
    }
}

} // namespace
