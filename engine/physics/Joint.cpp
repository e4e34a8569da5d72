/*
 * Keeps the joint's description in fields and builds the Box2D joint late: enabling the component
 * or changing its connection marks it due, and prepareStep() makes it and applies the settings.
 * Breaking takes two calls: overload() reads the reactions after a step, and breakApart() removes
 * the joint and sets broken_, which blocks any later remake. onEnable() has to come first, because
 * it sets the world_ that making and destroying use.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <cmath>

namespace sd {
namespace {

struct Frame {
    Vector3 position;
    float degrees = 0;
    // Undoes position, then rotation, and leaves scale out: in a frame at (1, 0) turned 90
    // degrees, world (1, 2) becomes (2, 0).
    Vector2 toLocal(Vector3 world) const {
        return (Quaternion::euler({0, 0, -degrees}) * (world - position)).xy();
    }
};

Frame frameOf(const Rigidbody* body) {
    // Without a body the frame is the identity, so world anchors pass through unchanged.
    if (!body) return {};
    return {body->transform().position(), body->transform().eulerAngles().z};
}

} // namespace

void Joint::reflect(Fields<Joint>& f) {
    f.field("connectedBody", &Joint::connectedBody_, "empty: the world")
        .field("anchor", &Joint::anchor_, "local to this object")
        .field("connectedAnchor", &Joint::connectedAnchor_, "local to the connected body, or world")
        .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor_)
        .field("breakForce", &Joint::breakForce_, "newtons")
        .field("breakTorque", &Joint::breakTorque_, "newton-metres")
        .field("enableCollision", &Joint::enableCollision_)
        .field("enablePreprocessing", &Joint::enablePreprocessing_);
}

void Joint::onEnable() {
    world_ = &gameObject().scene().system<PhysicsWorld>();
    world_->addJoint(*this);
    due_ = !broken_;
}

void Joint::onDisable() {
    destroyJoint();
    due_ = false;
    world_->removeJoint(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = Ref<Rigidbody>(body);
    remake();
}

void Joint::setAnchor(Vector3 local) {
    anchor_ = local;
    remake();
}

void Joint::setConnectedAnchor(Vector3 anchor) {
    connectedAnchor_ = anchor;
    remake();
}

void Joint::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    remake();
}

void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    remake();
}

void Joint::remake() {
    destroyJoint();
    // A disabled joint is left for onEnable() to mark. Several changes between two steps still
    // make only one joint.
    due_ = isActiveAndEnabled() && !broken_;
}

void Joint::prepareStep() {
    if (due_) {
        // Cleared before the attempt, so a failed make() warns once instead of at each step.
        due_ = false;
        make();
    }
    if (joint_) applySettings();
}

void Joint::make() {
    Rigidbody* own = getComponent<Rigidbody>();
    Rigidbody* other = connectedBody_.get();
    if (!own || other == own) {
        Log::warn("{} on '{}': needs a Rigidbody on its object and a different connected body", typeName(),
                  gameObject().name());
        return;
    }
    Vector3 worldAnchor = transform().transformPoint(anchor_);
    Vector3 connectedWorld;
    // Both anchors get the same world point, so the joint starts without a pull; the result is
    // stored for connectedAnchor() to report.
    if (autoConfigureConnectedAnchor_) {
        connectedWorld = worldAnchor;
        connectedAnchor_ = other ? other->transform().inverseTransformPoint(worldAnchor) : worldAnchor;
    } else {
        connectedWorld = other ? other->transform().transformPoint(connectedAnchor_) : connectedAnchor_;
    }
    // From the transforms, which the bodies are about to match even while a kinematic pose catches up.
    Frame a = frameOf(other), b = frameOf(own);
    b2Body* bodyA = other ? other->body() : &world_->groundBody();
    b2Body* bodyB = own->body();
    // Box2D angles are unbounded: take the turn between the transforms nearest to the bodies' own.
    float bodies = (bodyB->GetAngle() - bodyA->GetAngle()) * Mathf::Rad2Deg;
    // With the bodies 370 degrees apart and the transforms 20, the nearest equal turn is 380.
    // Using 20 would start the joint a full turn off.
    float reference = bodies + Mathf::deltaAngle(bodies, b.degrees - a.degrees);
    Frames frames{bodyA, bodyB, a.toLocal(connectedWorld), b.toLocal(worldAnchor),
                  reference * Mathf::Deg2Rad};
    joint_ = create(world_->world(), frames);
    // Leads from the Box2D joint back to this component.
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint::destroyJoint() {
    if (!joint_) return;
    world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

// Box2D scales the step's impulse by invDt: an impulse of 2 at 60 steps per second is 120 newtons.
// Force is tested first, so torque is returned only while the force is within its limit.
std::optional<float> Joint::overload(float invDt) const {
    if (!joint_ || (std::isinf(breakForce_) && std::isinf(breakTorque_))) return std::nullopt;
    float force = joint_->GetReactionForce(invDt).Length();
    if (force > breakForce_) return force;
    float torque = std::fabs(joint_->GetReactionTorque(invDt));
    if (torque > breakTorque_) return torque;
    return std::nullopt;
}

void Joint::breakApart() {
    destroyJoint();
    broken_ = true;
}

void Joint::wakeBodies() {
    if (!joint_) return;
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

} // namespace sd
