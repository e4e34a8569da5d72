/*
 * Accelerates each rigid body that stays in the trigger, passing over colliders that have no body
 * attached.
 */
#include "game/hazards/Steam.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace sd {

SD_COMPONENT(Steam);

void Steam::reflect(Fields<Steam>& f) {
    f.inherit<Prop>().field("windForce", &Steam::windForce, "acceleration along the vent's up direction");
}

void Steam::onTriggerStay(Collider& other) {
    // The time scale weakens the wind in slow motion: at 0.5 a windForce of 30 acts as 15.
    if (Rigidbody* body = other.attachedRigidbody())
        body->addForce(transform().up() * windForce * Time::timeScale(), ForceMode::Acceleration);
}

} // namespace sd
