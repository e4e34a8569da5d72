#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"

using namespace sd;
using namespace sd::test;

namespace {

class HandMove : public PhysicsTest {
protected:
    HandMove() { Physics::setGravity(Vector3::zero()); }
    ~HandMove() override { Physics::setGravity({0, -9.81f, 0}); }
};

} // namespace

// A hand move of a body turned below zero degrees must not turn it a full circle for Box2D, or the limits
// of its joints would snap it back hard (a posed doll flailed at its launch this way).
TEST_F(HandMove, ABodyPosedBelowZeroKeepsItsJointAngleWhenMovedByHand) {
    GameObject& holder = GameObject::create("Holder");
    GameObject& arm = box("Arm", {0.5f, 0, 0}, {1, 0.2f, 1}, 1);
    auto& body = *arm.getComponent<Rigidbody>();
    body.setIsKinematic(true);
    auto& hinge = arm.addComponent<HingeJoint>();
    hinge.setUseLimits(true);
    hinge.setLimits({-45, 45});
    seconds(0.1f);
    arm.transform().setLocalEulerAngles({0, 0, -30}); // posed: the kinematic body turns there by velocity
    seconds(0.1f);
    ASSERT_NEAR(hinge.angle(), -30, 0.01f);

    body.setIsKinematic(false);
    arm.transform().setParent(&holder.transform()); // same place, but the body follows its transform
    seconds(0.1f);
    EXPECT_NEAR(hinge.angle(), -30, 0.5f);
    EXPECT_NEAR(body.angularVelocity().z, 0, 0.1f);
}
