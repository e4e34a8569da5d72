/*
 * Ties a Transform to a Box2D body and carries changes between them in both directions. ensureBody
 * makes the body on demand; settings such as drag live in fields and are applied then. In each
 * fixed step PhysicsWorld calls prepareStep, which pushes transform changes and kinematic moves
 * into Box2D, then finishStep, which writes the result back, then markSynced on the bodies that
 * wrote. syncedStamp_ holds the transform's change stamp from the last sync, so a different stamp
 * means something else moved it. Box2D knows a single angle, so the X and Y tilt is kept aside in
 * tilt_.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Box2dConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <cmath>
#include <limits>

namespace sd {

SD_COMPONENT(Rigidbody);

namespace {

// Box2D moves a body at most this far (b2_maxTranslation) and turns it at most a quarter turn per step;
// a kinematic target beyond that is reached by a teleport instead.
constexpr float maxStepMove = 2.0f;
constexpr float maxStepTurn = Mathf::PI / 2;

// Rejects NaN and infinity as well as zero and negative values.
bool positive(float v) { return std::isfinite(v) && v > 0; }

} // namespace

void Rigidbody::reflect(Fields<Rigidbody>& f) {
    f.field("mass", &Rigidbody::mass_, "kilograms")
        .field("drag", &Rigidbody::drag_, "linear damping")
        .field("angularDrag", &Rigidbody::angularDrag_, "angular damping")
        .field("isKinematic", &Rigidbody::isKinematic_, "moved by its transform and kinematic moves only")
        .field("useGravity", &Rigidbody::useGravity_)
        .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_, "radians per second")
        .field("constraints", &Rigidbody::constraints_, "RigidbodyConstraints flags")
        .field("interpolation", &Rigidbody::interpolation_, "0 none, 1 interpolate, 2 extrapolate")
        .field("collisionDetectionMode", &Rigidbody::collisionDetection_, "0 discrete, 1 continuous");
}

Rigidbody::~Rigidbody() { destroyBody(); }

b2Body* Rigidbody::ensureBody() {
    if (body_) return body_;
    // setMass refuses bad values, but reflect binds the field directly, so it is checked again
    // before a body uses it.
    if (!positive(mass_)) {
        Log::warn("Rigidbody '{}': mass {} is not positive, using 1", gameObject().name(), mass_);
        mass_ = 1;
    }
    world_ = &gameObject().scene().system<PhysicsWorld>();
    Transform& t = transform();
    Vector3 p = t.position();
    Vector3 e = t.eulerAngles();
    tilt_ = {e.x, e.y, 0};
    b2BodyDef def;
    def.type = isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = toB2(p);
    def.angle = e.z * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = useGravity_ ? 1.f : 0.f;
    def.fixedRotation = (constraints_ & RigidbodyConstraints::FreezeRotationZ) != 0;
    def.bullet = collisionDetection_ == CollisionDetectionMode::Continuous;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);
    world_->addBody(*this);
    // Without this the first prepareStep could take the starting pose for a move.
    syncedStamp_ = t.changeStamp();
    applyMass();
    return body_;
}

// Runs from onDestroy and again from the destructor; the null body_ makes the second call do
// nothing.
void Rigidbody::destroyBody() {
    if (!body_) return;
    // detachCollider erases from colliders_, so the loop needs a copy, which also tells which
    // colliders to attach again below.
    std::vector<Collider*> attached = colliders_;
    for (Collider* c : attached)
        c->detach();
    world_->removeBody(*this);
    world_->world().DestroyBody(body_);
    body_ = nullptr;
    // Colliders that stay behind belong to a body further up, or become static.
    for (Collider* c : attached)
        if (c->isActiveAndEnabled() && !c->gameObject().isDestroying()) c->attach();
}

void Rigidbody::awake() {
    ensureBody();
    // Colliders below that were enabled before this body existed move onto it.
    for (Collider* c : gameObject().getComponentsInChildren<Collider>())
        if (c->isAttached() && c->attachedRigidbody() != this &&
            c->gameObject().getComponentInParent<Rigidbody>() == this)
            c->attach();
}

void Rigidbody::onEnable() {
    if (body_) body_->SetEnabled(true);
}

void Rigidbody::onDisable() {
    // A disabled body keeps its velocity and settings but takes no part in the simulation;
    // prepareStep and finishStep skip it.
    if (body_) body_->SetEnabled(false);
}

void Rigidbody::onDestroy() { destroyBody(); }

void Rigidbody::attachCollider(Collider& c) {
    colliders_.push_back(&c);
    applyMass();
}

void Rigidbody::detachCollider(Collider& c) {
    std::erase(colliders_, &c);
    applyMass();
}

// Spreads mass_ over the solid fixtures in proportion to their area. Shapes are weighed at density
// 1, which gives the area: mass 10 on a 2 by 1 box makes a density of 5. It has to run again
// whenever the fixtures, the mass, the body type or the rotation freeze change.
void Rigidbody::applyMass() {
    if (!body_) return;
    float area = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData unit;
        f->GetShape()->ComputeMass(&unit, 1);
        area += unit.mass;
    }
    float density = area > 0 ? mass_ / area : 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        f->SetDensity(f->IsSensor() ? 0 : density);
    // SetDensity alone does not change the body's mass.
    body_->ResetMassData();
    if (area <= 0 && body_->GetType() == b2_dynamicBody) {
        // No solid shape (only triggers or edges): weigh `mass` with the inertia of a 1 m disc.
        b2MassData data{mass_, b2Vec2_zero, body_->IsFixedRotation() ? 0 : mass_ * 0.125f};
        body_->SetMassData(&data);
    }
}

void Rigidbody::setMass(float kilograms) {
    if (!positive(kilograms)) {
        Log::warn("Rigidbody '{}': mass {} ignored, it must be positive", gameObject().name(), kilograms);
        return;
    }
    mass_ = kilograms;
    applyMass();
}

void Rigidbody::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (!body_) return;
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    moveTarget_.reset();
    moveAngle_.reset();
    // SetType recomputes the mass from the fixtures, which would lose the mass given to a body
    // without solid shapes. SetFixedRotation does the same in setConstraints.
    applyMass();
    body_->SetAwake(true);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (body_) {
        body_->SetGravityScale(use ? 1.f : 0.f);
        body_->SetAwake(true);
    }
}

void Rigidbody::setConstraints(int flags) {
    constraints_ = flags;
    if (!body_) return;
    body_->SetFixedRotation((flags & RigidbodyConstraints::FreezeRotationZ) != 0);
    applyMass();
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode::Continuous);
}

Vector3 Rigidbody::velocity() const { return body_ ? toVector3(body_->GetLinearVelocity()) : Vector3{}; }

void Rigidbody::setVelocity(Vector3 v) {
    // Not stored in a field: without a body the value is dropped.
    if (body_) body_->SetLinearVelocity(toB2(v));
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? Vector3{0, 0, body_->GetAngularVelocity()} : Vector3{};
}

void Rigidbody::setAngularVelocity(Vector3 radiansPerSecond) {
    if (body_) body_->SetAngularVelocity(radiansPerSecond.z);
}

Vector3 Rigidbody::position() const {
    Vector3 p = transform().position();
    return body_ ? toVector3(body_->GetPosition(), p.z) : p;
}

void Rigidbody::setPosition(Vector3 p) {
    transform().setPosition(p);
    if (!body_) return;
    body_->SetTransform(toB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // Taken after the write, so the next prepareStep does not see it as an outside move.
    syncedStamp_ = transform().changeStamp();
}

Quaternion Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    return Quaternion::euler({tilt_.x, tilt_.y, body_->GetAngle() * Mathf::Rad2Deg});
}

void Rigidbody::setRotation(Quaternion q) {
    transform().setRotation(q);
    if (!body_) return;
    Vector3 e = q.eulerAngles();
    tilt_ = {e.x, e.y, 0};
    body_->SetTransform(body_->GetPosition(), e.z * Mathf::Deg2Rad);
    body_->SetAwake(true);
    syncedStamp_ = transform().changeStamp();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return body_ ? toVector3(body_->GetWorldCenter()) : transform().position();
}

// Kinematic bodies ignore forces. Force and Acceleration act over the coming step, while Impulse
// and VelocityChange alter the velocity at once. Acceleration and VelocityChange are multiplied by
// the mass, which Box2D divides out again: mass 2 with an acceleration of 3 applies a force of 6.
void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    b2Vec2 f = toB2(force);
    switch (mode) {
    case ForceMode::Force:
        body_->ApplyForceToCenter(f, true);
        break;
    case ForceMode::Acceleration:
        body_->ApplyForceToCenter(body_->GetMass() * f, true);
        break;
    case ForceMode::Impulse:
        body_->ApplyLinearImpulseToCenter(f, true);
        break;
    case ForceMode::VelocityChange:
        body_->ApplyLinearImpulseToCenter(body_->GetMass() * f, true);
        break;
    }
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    b2Vec2 f = toB2(force), at = toB2(position);
    switch (mode) {
    case ForceMode::Force:
        body_->ApplyForce(f, at, true);
        break;
    case ForceMode::Acceleration:
        body_->ApplyForce(body_->GetMass() * f, at, true);
        break;
    case ForceMode::Impulse:
        body_->ApplyLinearImpulse(f, at, true);
        break;
    case ForceMode::VelocityChange:
        body_->ApplyLinearImpulse(body_->GetMass() * f, at, true);
        break;
    }
}

// Uses z only, the axis of 2D rotation, and scales by inertia where addForce scales by mass.
void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    float t = torque.z;
    switch (mode) {
    case ForceMode::Force:
        body_->ApplyTorque(t, true);
        break;
    case ForceMode::Acceleration:
        body_->ApplyTorque(body_->GetInertia() * t, true);
        break;
    case ForceMode::Impulse:
        body_->ApplyAngularImpulse(t, true);
        break;
    case ForceMode::VelocityChange:
        body_->ApplyAngularImpulse(body_->GetInertia() * t, true);
        break;
    }
}

// Pushes the body at its nearest point, more weakly with distance: force 100, radius 4 and a
// nearest distance of 1 give a strength of 75. A radius of zero or less means no range limit and
// no falloff. Distance is measured from the real centre; upwardsModifier lowers only the point the
// push comes from, which tips the push upwards.
void Rigidbody::addExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || isKinematic_) return;
    // The point of the body's solid shapes nearest to the centre.
    b2CircleShape dot;
    dot.m_radius = 0;
    b2DistanceInput input;
    input.proxyA.Set(&dot, 0);
    input.transformA.Set(toB2(centre), 0);
    input.transformB = body_->GetTransform();
    input.useRadii = true;
    float nearest = std::numeric_limits<float>::infinity();
    b2Vec2 at = body_->GetWorldCenter();
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            input.proxyB.Set(f->GetShape(), child);
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &input);
            if (out.distance < nearest) {
                nearest = out.distance;
                at = out.pointB;
            }
        }
    }
    // With no solid shape the distance to the centre of mass is used, as at still holds that
    // point.
    if (!std::isfinite(nearest)) nearest = (toB2(centre) - at).Length();
    if (radius > 0 && nearest > radius) return;
    float strength = radius > 0 ? force * (1 - nearest / radius) : force;
    Vector3 from = centre - Vector3{0, upwardsModifier, 0};
    Vector3 direction = Vector3::direction(from, toVector3(at));
    // The two points can coincide when the centre lies inside a shape; the push then aims at the
    // centre of mass.
    if (direction == Vector3{}) direction = Vector3::direction(from, worldCenterOfMass());
    addForceAtPosition(direction * strength, toVector3(at), mode);
}

// A kinematic target waits for the next prepareStep, and a later call before then replaces it;
// other bodies jump at once.
void Rigidbody::movePosition(Vector3 p) {
    if (isKinematic_)
        moveTarget_ = p;
    else
        setPosition(p);
}

void Rigidbody::moveRotation(Quaternion q) {
    if (isKinematic_)
        moveAngle_ = q.eulerAngles().z * Mathf::Deg2Rad;
    else
        setRotation(q);
}

void Rigidbody::sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody::isSleeping() const { return body_ && !body_->IsAwake(); }

// Needs a body, which prepareStep has checked. A kinematic body only gets its targets here and is
// moved by the rest of prepareStep.
void Rigidbody::followTransform() {
    Transform& t = transform();
    Vector3 p = t.position();
    Vector3 e = t.eulerAngles();
    tilt_ = {e.x, e.y, 0};
    b2Vec2 target = toB2(p);
    // The shortest signed turn from the current angle: a body at 370 degrees with the transform at
    // 20 turns by 10, to 380.
    float turn = Mathf::deltaAngle(body_->GetAngle() * Mathf::Rad2Deg, e.z) * Mathf::Deg2Rad;
    if (isKinematic_) {
        // Kinematic bodies are posed by animations: reach the pose by velocity, so contacts push.
        if (!moveTarget_) moveTarget_ = p;
        if (!moveAngle_) moveAngle_ = body_->GetAngle() + turn;
        return;
    }
    // SetTransform does not wake a sleeping body. A new stamp with an unchanged pose leaves it
    // asleep.
    if ((target - body_->GetPosition()).LengthSquared() > 0 || std::fabs(turn) > 0) body_->SetAwake(true);
    // Keep Box2D's unbounded angle continuous: the wrapped euler angle would make every joint on this
    // body jump by a full turn, and their limits would snap it back.
    body_->SetTransform(target, body_->GetAngle() + turn);
    std::vector<Collider*> attached = colliders_; // a rebuild detaches and re-attaches
    for (Collider* c : attached)
        c->refreshPlacement();
}

bool Rigidbody::prepareStep(float dt) {
    written_ = false;
    if (!body_ || !body_->IsEnabled()) return false;
    std::uint64_t stamp = transform().changeStamp();
    bool moved = stamp != syncedStamp_;
    bool followed = false;
    if (moved) {
        // Asked before followTransform fills in the targets; true means the pose comes from the
        // transform alone.
        followed = isKinematic_ && !moveTarget_ && !moveAngle_;
        followTransform();
        syncedStamp_ = stamp;
    }
    if (isKinematic_) {
        // The velocity covers the gap in one step: 0.1 m at a dt of 0.02 gives 5 m/s. Without
        // targets both values stay zero, which overrides any velocity set on a kinematic body.
        b2Vec2 velocity = b2Vec2_zero;
        float spin = 0;
        if (moveTarget_) velocity = (1 / dt) * (toB2(*moveTarget_) - body_->GetPosition());
        if (moveAngle_) spin = (*moveAngle_ - body_->GetAngle()) / dt;
        // Box2D would cut a move of 2.5 m short, so the body is placed at the target directly and
        // kept at rest.
        if (velocity.Length() * dt > maxStepMove || std::fabs(spin * dt) > maxStepTurn) {
            body_->SetTransform(moveTarget_ ? toB2(*moveTarget_) : body_->GetPosition(),
                                moveAngle_ ? *moveAngle_ : body_->GetAngle());
            velocity = b2Vec2_zero;
            spin = 0;
        }
        body_->SetLinearVelocity(velocity);
        body_->SetAngularVelocity(spin);
        // A pose taken from the transform needs no write back; a kinematic move does.
        written_ = (moveTarget_ || moveAngle_) && !followed;
        // Each target serves one step, so the body stops at the next unless it is given another.
        moveTarget_.reset();
        moveAngle_.reset();
        return moved;
    }
    if (constraints_ & (RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY)) {
        // The solver can still push along a frozen axis during the step, so finishStep puts it
        // back to this position.
        heldPosition_ = toVector3(body_->GetPosition());
        b2Vec2 v = body_->GetLinearVelocity();
        if (constraints_ & RigidbodyConstraints::FreezePositionX) v.x = 0;
        if (constraints_ & RigidbodyConstraints::FreezePositionY) v.y = 0;
        body_->SetLinearVelocity(v);
    }
    return moved;
}

bool Rigidbody::finishStep() {
    if (!body_ || !body_->IsEnabled()) return false;
    if (isKinematic_) {
        if (written_) writeTransform();
        return written_;
    }
    if (!body_->IsAwake()) return false;
    if (constraints_ & (RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY)) {
        b2Vec2 p = body_->GetPosition();
        b2Vec2 v = body_->GetLinearVelocity();
        if (constraints_ & RigidbodyConstraints::FreezePositionX) p.x = heldPosition_.x, v.x = 0;
        if (constraints_ & RigidbodyConstraints::FreezePositionY) p.y = heldPosition_.y, v.y = 0;
        body_->SetTransform(p, body_->GetAngle());
        body_->SetLinearVelocity(v);
    }
    float spin = body_->GetAngularVelocity();
    // Clamped after the step, so the limit governs the next one. The sign is kept: -9 with a limit
    // of 7 becomes -7.
    if (std::fabs(spin) > maxAngularVelocity_)
        body_->SetAngularVelocity(std::copysign(maxAngularVelocity_, spin));
    writeTransform();
    return true;
}

void Rigidbody::writeTransform() {
    Transform& t = transform();
    // Z and the X and Y tilt pass through unchanged, as Box2D does not simulate them.
    t.setPosition(toVector3(body_->GetPosition(), t.position().z));
    t.setRotation(Quaternion::euler({tilt_.x, tilt_.y, body_->GetAngle() * Mathf::Rad2Deg}));
}

void Rigidbody::markSynced() { syncedStamp_ = transform().changeStamp(); }

} // namespace sd
