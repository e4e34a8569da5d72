/*
 * Makes a Box2D revolute joint and feeds it limits, motor and spring before each step. Setters
 * store values in degrees; applySettings() converts them to radians and pushes them to the joint,
 * so a change takes effect at the next step. The spring has no Box2D counterpart here and is
 * applied as a torque on both bodies.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/Box2dConvert.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

namespace sd {

SD_COMPONENT(HingeJoint);

void JointLimits::reflect(Fields<JointLimits>& f) {
    f.field("min", &JointLimits::min, "degrees").field("max", &JointLimits::max, "degrees");
}

void JointSpring::reflect(Fields<JointSpring>& f) {
    f.field("spring", &JointSpring::spring, "newton-metres per degree")
        .field("damper", &JointSpring::damper, "newton-metres per degree per second")
        .field("targetPosition", &JointSpring::targetPosition, "degrees");
}

void JointMotor::reflect(Fields<JointMotor>& f) {
    f.field("targetVelocity", &JointMotor::targetVelocity, "degrees per second")
        .field("force", &JointMotor::force, "newton-metres")
        .field("freeSpin", &JointMotor::freeSpin);
}

void HingeJoint::reflect(Fields<HingeJoint>& f) {
    f.inherit<Joint>()
        .field("useLimits", &HingeJoint::useLimits_)
        .field("limits", &HingeJoint::limits_)
        .field("useSpring", &HingeJoint::useSpring_)
        .field("spring", &HingeJoint::spring_)
        .field("useMotor", &HingeJoint::useMotor_)
        .field("motor", &HingeJoint::motor_);
}

// The cast holds because create() makes only revolute joints.
float HingeJoint::angle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0;
}

float HingeJoint::velocity() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0;
}

void HingeJoint::setLimits(JointLimits limits) {
    if (limits.min > limits.max) {
        Log::warn("HingeJoint on '{}': limits {}..{} swapped", gameObject().name(), limits.min, limits.max);
        std::swap(limits.min, limits.max);
    }
    limits_ = limits;
}

// The spring torque is applied without waking anything, so a sleeping hinge would not react to the
// change unless woken here.
void HingeJoint::setUseSpring(bool on) {
    useSpring_ = on;
    wakeBodies();
}

void HingeJoint::setSpring(JointSpring spring) {
    spring_ = spring;
    wakeBodies();
}

b2Joint* HingeJoint::create(b2World& world, const Frames& frames) {
    // Reflected fields bypass setLimits(), so the order is checked again; Box2D requires lower <=
    // upper.
    if (limits_.min > limits_.max) setLimits(limits_);
    b2RevoluteJointDef def;
    def.bodyA = frames.connected;
    def.bodyB = frames.own;
    def.localAnchorA = toB2(frames.connectedAnchor);
    def.localAnchorB = toB2(frames.ownAnchor);
    def.referenceAngle = frames.referenceAngle;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

// Needs an existing joint, which prepareStep() checks before calling.
void HingeJoint::applySettings() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    j->EnableLimit(useLimits_);
    if (useLimits_) j->SetLimits(limits_.min * Mathf::Deg2Rad, limits_.max * Mathf::Deg2Rad);

    float angle = j->GetJointAngle() * Mathf::Rad2Deg;
    float speed = j->GetJointSpeed() * Mathf::Rad2Deg;
    j->EnableMotor(useMotor_);
    if (useMotor_) {
        float target = motor_.targetVelocity;
        // Compared in the direction of the target: at target 90 and speed 120 a freeSpin motor
        // gets zero torque and so does not brake; for -90 it lets go at -90 or below.
        bool atSpeed = target >= 0 ? speed >= target : speed <= target;
        j->SetMotorSpeed(target * Mathf::Deg2Rad);
        j->SetMaxMotorTorque(motor_.freeSpin && atSpeed ? 0 : motor_.force);
    }
    if (useSpring_) {
        // Spring 2, damper 0.5, target 45, angle 30 and speed 10 give 2 * 15 - 5 = 25. The
        // connected body gets the opposite torque, so the pair gains no net spin.
        float torque = spring_.spring * (spring_.targetPosition - angle) - spring_.damper * speed;
        j->GetBodyB()->ApplyTorque(torque, false);
        j->GetBodyA()->ApplyTorque(-torque, false);
    }
}

} // namespace sd
