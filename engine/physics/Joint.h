#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <limits>
#include <optional>

class b2Body;
class b2Joint;
class b2World;

namespace sd {

class PhysicsWorld;
class Rigidbody;

// Base of the joints. A joint holds the Rigidbody on its own object to `connectedBody`, or to the world
// when that is empty. The Box2D joint is made at the next physics step, once the fields are final.
// A joint whose reaction force or torque goes above its break limits is removed after the step: every
// component on its object gets onJointBreak(force) and the joint component is destroyed.
class Joint : public Component {
public:
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);
    // In this object's local coordinates.
    Vector3 anchor() const { return anchor_; }
    void setAnchor(Vector3 local);
    // In the connected body's local coordinates, or world coordinates without one. Worked out from the
    // anchor when the joint is made while autoConfigureConnectedAnchor is on.
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector3 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float newtons) { breakForce_ = newtons; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float newtonMetres) { breakTorque_ = newtonMetres; }
    // Whether the two bodies collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    // Kept for game code that sets it; Box2D has no such solver pass.
    bool enablePreprocessing() const { return enablePreprocessing_; }
    void setEnablePreprocessing(bool on) { enablePreprocessing_ = on; }

    static void reflect(Fields<Joint>& f);

    // Engine side.
    b2Joint* joint() const { return joint_; }
    // Before the step: makes the Box2D joint if due and applies per-step settings.
    void prepareStep();
    // The force (or torque) above a break limit, if any.
    std::optional<float> overload(float invDt) const;
    void breakApart();
    // Box2D destroyed the joint with one of its bodies.
    void forgetJoint() { joint_ = nullptr; }

    void onEnable() override;
    void onDisable() override;

protected:
    // What every Box2D joint definition needs; anchors are in each body's frame.
    struct Frames {
        b2Body* connected; // Box2D body A (the ground body without a connected body)
        b2Body* own;       // Box2D body B
        Vector2 connectedAnchor;
        Vector2 ownAnchor;
        float referenceAngle; // radians, own minus connected
    };
    virtual b2Joint* create(b2World& world, const Frames& frames) = 0;
    // Settings that game code may change every step (limits, motor, spring).
    virtual void applySettings() {}
    // Drops the Box2D joint so the next step makes it anew.
    void remake();

    void wakeBodies();

private:
    void make();
    void destroyJoint();

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    float breakForce_ = infinity;
    float breakTorque_ = infinity;
    bool enableCollision_ = false;
    bool enablePreprocessing_ = true;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool due_ = false; // make the Box2D joint at the next step
    bool broken_ = false;
};

} // namespace sd
