/*
 * Turns contacts into dust: first touches and sliding contacts share one speed test and differ
 * only in the threshold they pass to it.
 */
#include "game/ragdoll/Ground.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameParticlesManager.h"

namespace sd {

SD_COMPONENT(Ground);

void Ground::onCollisionEnter(const Collision& collision) { dustIfHard(collision, minForceToParticle); }

void Ground::onCollisionStay(const Collision& collision) {
    dustIfHard(collision, minForceToParticle * 1.25f);
}

void Ground::dustIfHard(const Collision& collision, float threshold) {
    if (!collision.rigidbody || collision.contacts.empty()) return;
    float speed = collision.relativeVelocity.magnitude() + collision.rigidbody->velocity().magnitude();
    // The speed loses its fraction before the test: at the default 65 a hit of 64.9 counts as 64
    // and raises nothing, and a slide, whose threshold is 81.25, has to reach 82.
    if (threshold > float(int(speed))) return;
    if (GameParticlesManager* effects = GameParticlesManager::instance.get())
        effects->showDustParticle(collision.contacts.front().point);
}

} // namespace sd
