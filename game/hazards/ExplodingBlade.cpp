/*
 * Flies a blade in a straight line until it meets something, then explodes or sticks. shoot fixes
 * the direction, update moves the blade and looks ahead for scenery, and the trigger callbacks
 * report overlaps; both paths meet in attach, which accepts one solid collider and ends the
 * flight. On a body the blade is joined to it, and BlowUp and SlowEffect follow a second later.
 */
#include "game/hazards/ExplodingBlade.h"

#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GameTimeManager.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(ExplodingBlade);

void ExplodingBlade::reflect(Fields<ExplodingBlade>& f) {
    f.inherit<Explosive>()
        .field("canAttach", &ExplodingBlade::canAttach, "cleared once it has hit something")
        .field("flying", &ExplodingBlade::flying, "moving under its own speed")
        .field("speed", &ExplodingBlade::speed, "flight speed, units per second; base of its damage");
}

void ExplodingBlade::awake() {
    Explosive::awake();
    collider = Ref<Collider>(getComponent<Collider>());
}

void ExplodingBlade::shoot() {
    shootVector = transform().right();
    flying = true;
    transform().setParent(nullptr, true);
}

void ExplodingBlade::update() {
    if (!flying) return;
    transform().setPosition(transform().position() + shootVector * speed * Time::deltaTime());
    std::optional<RaycastHit> hit = Physics::raycast(transform().position(), shootVector, 1);
    if (!hit) return;
    hitR = *hit;
    // The ray reaches 1 unit ahead and only settles hits on colliders without a body; those with a
    // body are left to the trigger callbacks, so the blade sticks on overlap.
    if (hit->collider && !hit->collider->attachedRigidbody()) attach(*hit->collider);
}

void ExplodingBlade::onTriggerEnter(Collider& other) {
    if (flying) attach(other);
}

// Catches a collider the blade already overlapped when shoot was called, since its enter event
// came while flying was still false.
void ExplodingBlade::onTriggerStay(Collider& other) { onTriggerEnter(other); }

void ExplodingBlade::attach(Collider& c) {
    if (!canAttach || c.isTrigger()) return;
    canAttach = false;
    flying = false;
    Rigidbody* body = c.attachedRigidbody();
    if (!body) {
        BlowUp();
        return;
    }
    FixedJoint& joint = gameObject().addComponent<FixedJoint>();
    joint.setConnectedBody(body);
    joint.setEnablePreprocessing(false);
    joint_ = Ref<Joint>(joint);
    if (collider) collider->setIsTrigger(false);
    if (rigidbody) {
        rigidbody->setIsKinematic(false);
        rigidbody->setUseGravity(true);
        rigidbody->setConstraints(RigidbodyConstraints::Plane);
        rigidbody->setInterpolation(RigidbodyInterpolation::Interpolate);
    }
    if (DollPart* part = c.getComponent<DollPart>()) {
        if (part->doll && collider) part->doll->IngnoreCollider(*collider);
        // The product is cut to a whole number: speed 35 with a multiplier of 0.5 gives 17.
        part->Damage(int(speed * part->partDamageMulti), c.transform().position());
        if (part->doll) part->doll->NoVelocity();
    }
    // Comes after NoVelocity, so that stopping the doll does not cancel this push.
    body->addForce(shootVector * 200, ForceMode::Impulse);
    invoke(
        [this] {
            BlowUp();
            SlowEffect();
        },
        1);
}

void ExplodingBlade::SlowEffect() {
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    if (joint_ && joint_->connectedBody() && data && data->Slow() && GameTimeManager::instance)
        GameTimeManager::instance->slowTime(0.5f);
}

} // namespace sd
