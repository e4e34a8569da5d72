#include "game/hazards/Missile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/GameParticlesManager.h"
#include "game/core/IngameCamera.h"

namespace sd {

SD_COMPONENT(Missile);

void Missile::reflect(Fields<Missile>& f) {
    f.inherit<Kit>()
        .field("trailRenderer", &Missile::trailRenderer, "exhaust trail, off until the launch")
        .field("launchDuration", &Missile::launchDuration, "seconds of thrust")
        .field("launchForce", &Missile::launchForce, "upward thrust, newtons")
        .field("blowForce", &Missile::blowForce, "impulse per unit of distance")
        .field("blowRadius", &Missile::blowRadius, "radius of the blast, world units")
        .field("shakeDuration", &Missile::shakeDuration, "seconds of camera shake");
}

// After every awake, so a trail that plays on waking is off too.
void Missile::start() {
    if (trailRenderer) trailRenderer->stop();
}

int Missile::useKit() {
    // Each use starts a launch of its own, whose thrust would add to the first one's.
    if (useCount <= 0) return 0;
    --useCount;
    startRoutine(launch());
    return useCount;
}

// Thrust goes on once per physics step, so even a zero duration waits for the first step before the
// blast.
Routine Missile::launch() {
    if (trailRenderer) trailRenderer->play();
    co_await waitFixedStep();
    for (float t = 0; t < launchDuration; t += Time::fixedDeltaTime()) {
        // Multiplied by the time scale, so slow motion weakens each push: 1500 becomes 750 at a
        // scale of 0.5.
        if (rigidbody) rigidbody->addForce(Vector3::up() * launchForce * Time::timeScale());
        co_await waitFixedStep();
    }
    // Done before the blast, so the kit has let go by the time the impulses are given.
    Detach();
    BlowUp();
}

void Missile::BlowUp() {
    if (exploded_) return;
    exploded_ = true;
    Vector3 centre = transform().position();
    // The offset is used at full length, so farther bodies get more: 3 units away with blowForce
    // 60 gives an impulse of 180.
    for (Collider* c : Physics::overlapSphere(centre, blowRadius))
        if (Rigidbody* body = c->attachedRigidbody())
            body->addForce((c->transform().position() - centre) * blowForce, ForceMode::Impulse);
    if (rigidbody) rigidbody->addExplosionForce(blowForce * 5, centre, blowRadius);
    if (GameParticlesManager* effects = GameParticlesManager::instance.get())
        effects->showExplodeParticle(centre);
    GameController* gc = GameController::instance.get();
    if (gc && gc->iCamera) gc->iCamera->Shake(shakeDuration, 1);
    // This kit is about to be destroyed, so its button goes with it.
    if (gc && gc->useKitButton) gc->useKitButton->setActive(false);
    GameObject::destroy(gameObject());
}

} // namespace sd
