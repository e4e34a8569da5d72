/*
 * Runs effects as coroutines of this component. The methods for fixed effects pick a template and
 * a lifetime for showParticle, which starts particleLife to build the object, list it, wait and
 * destroy it. tearSpray is a longer routine that calls showParticle again and again, so each puff
 * has a life of its own and can outlast the spray. particleLife and ResetParticles share the list
 * of live effects: the first adds and removes single entries, the second empties it.
 */
#include "game/core/GameParticlesManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "game/ragdoll/DollPart.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(GameParticlesManager);

Ref<GameParticlesManager> GameParticlesManager::instance;

namespace {
constexpr float sprayStep = 0.04f;
// With a step of 0.04 s this makes about 75 puffs per stump, and since each lives 1 s, about 25 of
// them exist at once.
constexpr float bleedTime = 3;
constexpr int sprayPoint = 2; // the stump's third child marks where the spray leaves it
} // namespace

void GameParticlesManager::reflect(Fields<GameParticlesManager>& f) {
    f.field("bloodParticlePrefab", &GameParticlesManager::bloodParticlePrefab, "effect template")
        .field("dustParticlePrefab", &GameParticlesManager::dustParticlePrefab, "effect template")
        .field("gearParticlePrefab", &GameParticlesManager::gearParticlePrefab, "effect template")
        .field("meteorParticle", &GameParticlesManager::meteorParticle, "effect template")
        .field("explodeParticle", &GameParticlesManager::explodeParticle, "effect template")
        .field("exploSmallParticle", &GameParticlesManager::exploSmallParticle, "effect template");
}

void GameParticlesManager::awake() {
    if (!claimSingleton(instance, *this)) return;
    // Reads the static reference when the dump is taken, so it reports 0 once no manager exists.
    StateDump::add("particles", [] { return Json(instance ? instance->instantiatedPaticles.size() : 0); });
}

void GameParticlesManager::showParticle(const TemplateRef& particle, Vector3 position, Vector3 euler,
                                        Transform* parent, float aliveTime) {
    startRoutine(particleLife(particle, position, euler, parent, aliveTime));
}

// The template reference is taken by value because the routine outlives the call that started it.
// The raw parent pointer is used only before the wait.
Routine GameParticlesManager::particleLife(TemplateRef particle, Vector3 position, Vector3 euler,
                                           Transform* parent, float aliveTime) {
    const Template* tmpl = particle.get();
    if (!tmpl) {
        Log::warn("Effect template '{}' is missing; no effect shown", particle.path);
        co_return;
    }
    GameObject* made = instantiate(*tmpl, nullptr, &gameObject().scene());
    made->transform().setPosition(position);
    made->transform().setEulerAngles(euler);
    Ref<GameObject> effect(made);
    instantiatedPaticles.push_back(effect);
    if (parent) made->transform().setParent(parent, true);

    co_await waitSeconds(aliveTime);

    std::erase(instantiatedPaticles, effect);
    // The effect may have gone during the wait, for example together with its parent, so the
    // reference is tested again.
    if (effect) GameObject::destroy(*effect);
}

void GameParticlesManager::showBloodParticle(Vector3 position) {
    showParticle(bloodParticlePrefab, position, Vector3::zero(), nullptr, 3);
}
void GameParticlesManager::showDustParticle(Vector3 position) {
    showParticle(dustParticlePrefab, position, Vector3::zero(), nullptr, 2);
}
void GameParticlesManager::showGearParticle(Vector3 position) {
    showParticle(gearParticlePrefab, position, Vector3::zero(), nullptr, 1);
}
void GameParticlesManager::showMeteorParticle(Vector3 position) {
    showParticle(meteorParticle, position, Vector3::zero(), nullptr, 1.5f);
}
void GameParticlesManager::showExplodeParticle(Vector3 position) {
    showParticle(explodeParticle, position, Vector3::zero(), nullptr, 5);
}
void GameParticlesManager::showExplodeSmallParticle(Vector3 position) {
    showParticle(exploSmallParticle, position, Vector3::zero(), nullptr, 1);
}

void GameParticlesManager::showTearParticle(const TemplateRef& particle, DollPart& part) {
    startRoutine(tearSpray(particle, Ref<DollPart>(part)));
}

Routine GameParticlesManager::tearSpray(TemplateRef particle, Ref<DollPart> part) {
    float t = 0;
    while (true) {
        if (!part) co_return; // the doll was rebuilt under the spray
        Transform& stump = part->transform();
        if (stump.childCount() <= sprayPoint) {
            Log::warn("Body part '{}' has no spray point; no stump spray", part->gameObject().name());
            co_return;
        }
        // Adds up nominal steps, not measured time, so the number of puffs does not depend on the
        // frame rate.
        t += sprayStep;
        showParticle(particle, stump.child(sprayPoint).position(), stump.eulerAngles(), nullptr, 1);
        co_await waitSeconds(sprayStep);
        if (t >= bleedTime) break;
    }
    co_await nextFrame();
}

void GameParticlesManager::ResetParticles() {
    // The routines stop first: a running spray would otherwise add new effects after the clearing.
    // A stopped particleLife never reaches its own destroy, so the loop below has to do it.
    stopAllRoutines();
    for (Ref<GameObject>& effect : instantiatedPaticles)
        if (effect) GameObject::destroy(*effect);
    instantiatedPaticles.clear();
}

} // namespace sd
