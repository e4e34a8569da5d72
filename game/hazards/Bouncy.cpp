/*
 * Relaunches its own body on ground contact, and does nothing if awake found no body.
 */
#include "game/hazards/Bouncy.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/ragdoll/Ground.h"

namespace sd {

SD_COMPONENT(Bouncy);

void Bouncy::reflect(Fields<Bouncy>& f) { f.field("force", &Bouncy::force, "impulse of each bounce"); }

void Bouncy::awake() { rigidbody = Ref<Rigidbody>(getComponent<Rigidbody>()); }

void Bouncy::onCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty() || !collision.gameObject->getComponent<Ground>() || !rigidbody) return;
    Vector3 away = transform().position() - collision.contacts.front().point;
    // When the contact lies on the object's own position there is no direction to take, so the
    // zero vector is used and the body just stops.
    Vector3 direction = away.magnitude() > 0.00001f ? away.normalized() : Vector3();
    // Clearing the velocity first makes the bounce depend on force alone, not on the speed of the
    // fall.
    rigidbody->setVelocity(Vector3());
    rigidbody->addForce(direction * force, ForceMode::Impulse);
}

} // namespace sd
