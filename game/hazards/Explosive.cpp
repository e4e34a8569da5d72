/*
 * Sets off one blast, either from a hard enough hit by another body or from a direct call to
 * BlowUp(), as Meteor makes. awake() fetches the body and the controller's sound source; BlowUp()
 * walks the colliders in range, choosing one of three ways to push each, and finishes with burst,
 * camera shake, sound and its own destruction. exploded_ is set before all of this and is not
 * cleared again here.
 */
#include "game/hazards/Explosive.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameController.h"
#include "game/core/GameParticlesManager.h"
#include "game/core/IngameCamera.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(Explosive);

void Explosive::reflect(Fields<Explosive>& f) {
    f.field("triggerForce", &Explosive::triggerForce, "contact speed above which it goes off")
        .field("blowForce", &Explosive::blowForce, "impulse given to each body hit")
        .field("blowRadius", &Explosive::blowRadius, "radius of the blast, world units")
        .field("shakeDuration", &Explosive::shakeDuration, "seconds of camera shake")
        .field("explosionClip", &Explosive::explosionClip)
        .names(NameKind::Sound);
}

void Explosive::awake() {
    rigidbody = Ref<Rigidbody>(getComponent<Rigidbody>());
    if (GameController* gc = GameController::instance.get()) explodeAudio = gc->explodeAudio;
}

void Explosive::onCollisionEnter(const Collision& collision) {
    if (!collision.rigidbody) return;
    float speed = collision.relativeVelocity.magnitude() + collision.rigidbody->velocity().magnitude();
    // The cast drops the fraction, so with triggerForce 20 a speed of 20.9 counts as 20 and does
    // nothing, and 21 is the first that sets it off.
    if (triggerForce < float(int(speed))) BlowUp();
}

void Explosive::BlowUp() {
    // Contacts, arrows and blades may all ask in the same step; the first one wins.
    if (exploded_) return;
    exploded_ = true;
    Vector3 centre = transform().position();
    bool dollHit = false;
    for (Collider* c : Physics::overlapSphere(centre, blowRadius)) {
        if (&c->gameObject() == &gameObject()) continue;
        DollPart* part = c->getComponent<DollPart>();
        // dollHit covers the whole blast: after the first doll part found, further parts take the
        // next branch and are pushed singly, like ordinary bodies.
        if (part && part->doll && !dollHit) {
            // The whole doll is thrown by its hip once, whichever of its parts the blast reached first.
            dollHit = true;
            // Stopping comes before the impulse, which would otherwise be cancelled with the rest
            // of the motion.
            part->doll->NoVelocity();
            if (DollPart* hip = part->doll->findPart("Hip"); hip && hip->rigidbody)
                hip->rigidbody->addForce(Vector3::direction(centre, hip->transform().position()) * blowForce,
                                         ForceMode::Impulse);
        } else if (Rigidbody* body = c->attachedRigidbody()) {
            body->addForce(Vector3::direction(centre, c->transform().position()) * blowForce,
                           ForceMode::Impulse);
        } else if (Transform* parent = c->transform().parent()) {
            // A collider with no attached body may still hang under an object that has one; that
            // body is pushed, measured from its own position rather than the collider's.
            if (Rigidbody* body = parent->gameObject().getComponent<Rigidbody>()) {
                Log::info("{}", body->gameObject().name());
                body->addForce(Vector3::direction(centre, body->position()) * blowForce, ForceMode::Impulse);
            }
        }
    }
    if (GameParticlesManager* effects = GameParticlesManager::instance.get())
        effects->showExplodeParticle(centre);
    if (GameController* gc = GameController::instance.get(); gc && gc->iCamera)
        gc->iCamera->Shake(shakeDuration, 0.5f);
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    if (explodeAudio && data && data->Sound()) explodeAudio->playOneShot(explosionClip);
    GameObject::destroy(gameObject());
}

} // namespace sd
