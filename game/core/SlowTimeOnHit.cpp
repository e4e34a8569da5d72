/*
 * Slows the game once, through a routine started by the first trigger entry, then sets fixed
 * normal values.
 */
#include "game/core/SlowTimeOnHit.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/ragdoll/Doll.h"

namespace sd {

SD_COMPONENT(SlowTimeOnHit);

namespace {
Routine slowDown() {
    Time::setTimeScale(0.1f);
    // Shrunk along with time, 0.02 × 0.1, so the physics steps per real second stay the same.
    Time::setFixedDeltaTime(0.002f);
    // Counted in game time, 40 seconds would last 400 at this scale.
    co_await waitRealtime(40);
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0.02f);
}
} // namespace

void SlowTimeOnHit::reflect(Fields<SlowTimeOnHit>& f) {
    f.field("slowing", &SlowTimeOnHit::slowing, "has slowed the game already")
        .field("menuDummy", &SlowTimeOnHit::menuDummy, "not used");
}

void SlowTimeOnHit::onTriggerEnter(Collider&) {
    if (slowing) return;
    slowing = true;
    stopAllRoutines();
    startRoutine(slowDown());
}

} // namespace sd
