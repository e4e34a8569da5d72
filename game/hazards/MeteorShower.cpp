/*
 * Creates meteors from a template on repeating timers. start sets the timers going, and each tick
 * calls spawnMeteor, which gives up unless the game is simulating and the template is available.
 */
#include "game/hazards/MeteorShower.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/core/GameController.h"

namespace sd {

SD_COMPONENT(MeteorShower);

void MeteorShower::reflect(Fields<MeteorShower>& f) {
    f.field("meteorPrefab", &MeteorShower::meteorPrefab)
        .field("boundLeft", &MeteorShower::boundLeft, "left end of the spawn range, relative x")
        .field("boundRight", &MeteorShower::boundRight, "right end of the spawn range, relative x")
        .field("numSpawn", &MeteorShower::numSpawn, "independent spawn timers");
}

void MeteorShower::start() {
    cancelInvoke();
    // Each timer draws its interval once and keeps it, so the timers drift apart; two of them give
    // between about 2.7 and 8 ticks a second.
    for (int i = 0; i < numSpawn; ++i)
        invokeRepeating([this] { spawnMeteor(); }, 1, Random::range(0.25f, 0.75f));
}

void MeteorShower::spawnMeteor() {
    GameController* gc = GameController::instance.get();
    if (!gc || gc->State() != GAMESTATE::SIMULATING) return;
    const Template* tmpl = meteorPrefab.get();
    if (!tmpl) {
        Log::warn("Meteor shower '{}' has no meteor template '{}'", gameObject().name(), meteorPrefab.path);
        return;
    }
    Vector3 own = transform().position();
    GameObject* meteor = instantiate(*tmpl, nullptr, &gameObject().scene());
    // With the shower at x 10 and bounds of -20 and 20, the meteor's x falls between -10 and 30.
    meteor->transform().setPosition({own.x + Random::range(boundLeft, boundRight), own.y, 0});
    meteor->transform().setRotation(Quaternion::identity());
    float size = Random::range(0.75f, 1.0f);
    meteor->transform().setLocalScale({size, size, size});
}

} // namespace sd
