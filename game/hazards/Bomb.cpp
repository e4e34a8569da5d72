/*
 * Turns a button press or a hard landing into a single explosion. useKit() spends one use and
 * calls BlowUp() directly, while onCollisionEnter() calls it only for ground contacts whose
 * combined speed passes triggerForce. BlowUp() pushes the bodies around it, shakes the camera,
 * shows the burst, plays the shared sound and destroys the object; exploded_ keeps a second
 * request from repeating any of that.
 */
#include "game/hazards/Bomb.h"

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
#include "game/ragdoll/Ground.h"

#include <cmath>

namespace sd {

SD_COMPONENT(Bomb);

void Bomb::reflect(Fields<Bomb>& f) {
    f.inherit<Kit>()
        .field("triggerForce", &Bomb::triggerForce, "ground contact speed above which it goes off")
        .field("blowForce", &Bomb::blowForce, "impulse per unit of distance")
        .field("blowRadius", &Bomb::blowRadius, "radius of the blast, world units")
        .field("shakeDuration", &Bomb::shakeDuration, "seconds of camera shake")
        .field("explosionClip", &Bomb::explosionClip)
        .names(NameKind::Sound);
}

void Bomb::awake() {
    Kit::awake();
    if (GameController* gc = GameController::instance.get()) explodeAudio = gc->explodeAudio;
}

int Bomb::useKit() {
    if (useCount <= 0) return 0;
    --useCount;
    BlowUp();
    return useCount;
}

void Bomb::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->getComponent<Ground>()) return;
    Log::info("{}", collision.gameObject->name());
    float speed = collision.relativeVelocity.magnitude();
    if (collision.rigidbody)
        speed += collision.rigidbody->velocity().magnitude();
    else if (rigidbody)
        speed += rigidbody->velocity().magnitude();
    // The default floating-point rounding mode rounds halves to even.
    if (triggerForce < std::nearbyint(speed)) BlowUp();
}

void Bomb::BlowUp() {
    if (exploded_) return;
    exploded_ = true;
    Vector3 centre = transform().position();
    // The offset is not normalised, so the push grows with distance: at blowForce 60 a collider 2
    // units out gives 60 × 2 × 1.5 = 180, one 6 units out 540.
    for (Collider* c : Physics::overlapSphere(centre, blowRadius))
        if (Rigidbody* body = c->attachedRigidbody())
            body->addForce((c->transform().position() - centre) * blowForce * 1.5f, ForceMode::Impulse);
    if (rigidbody) rigidbody->addExplosionForce(blowForce * 5, centre, blowRadius);
    GameController* gc = GameController::instance.get();
    if (gc && gc->iCamera) gc->iCamera->Shake(shakeDuration, 1);
    if (GameParticlesManager* effects = GameParticlesManager::instance.get())
        effects->showExplodeParticle(centre);
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    if (explodeAudio && data && data->Sound()) explodeAudio->playOneShot(explosionClip);
    GameObject::destroy(gameObject());
}

} // namespace sd
