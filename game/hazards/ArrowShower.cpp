/*
 * Fires timed volleys of arrows when a doll part enters the trigger. onTriggerEnter disarms the
 * shower and starts the volleys routine, which calls shootOne twice per step and then waits. The
 * reset action registered with Level stops that routine and arms the shower again.
 */
#include "game/hazards/ArrowShower.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/core/Level.h"
#include "game/hazards/Arrow.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(ArrowShower);

namespace {

// A volley still running from the last attempt would rain on the doll while it is being posed.
void rearm(Component& c) {
    c.stopAllRoutines();
    // The cast is unchecked, so this action must stay registered under the name of the type it
    // casts to.
    static_cast<ArrowShower&>(c).allowShoot();
}

[[maybe_unused]] const bool rearmedOnReset = Level::setResetAction("ArrowShower", rearm);

} // namespace

void ArrowShower::reflect(Fields<ArrowShower>& f) {
    f.field("arrowPrefab", &ArrowShower::arrowPrefab)
        .field("canAttack", &ArrowShower::canAttack, "armed")
        .field("arrowCount", &ArrowShower::arrowCount, "volleys per trigger")
        .field("delayShoot", &ArrowShower::delayShoot, "seconds between volleys")
        .field("shootRange", &ArrowShower::shootRange, "half-width of the spread, world units");
}

void ArrowShower::allowShoot() { canAttack = true; }

void ArrowShower::onTriggerEnter(Collider& other) {
    if (!canAttack || !other.getComponent<DollPart>()) return;
    // Disarmed before the routine starts, because a doll has several parts and the next one to
    // enter would otherwise start a second set of volleys.
    canAttack = false;
    startRoutine(volleys(delayShoot));
}

Routine ArrowShower::volleys(float delay) {
    // With the defaults this makes 6 pairs, 12 arrows, the last pair 1.25 s after the first.
    for (int i = 0; i < arrowCount; ++i) {
        shootOne();
        shootOne();
        co_await waitSeconds(delay);
    }
}

void ArrowShower::shootOne() {
    const Template* tmpl = arrowPrefab.get();
    if (!tmpl) {
        Log::warn("Arrow shower '{}' has no arrow template '{}'", gameObject().name(), arrowPrefab.path);
        return;
    }
    GameObject* made = instantiate(*tmpl, &transform());
    // Each call draws its own offset, from -4 to 4 units with the default range, so the two arrows
    // of a volley start at separate random points.
    made->transform().setPosition(transform().position() +
                                  transform().right() * Random::range(-shootRange, shootRange));
    // Arrows point along their right, so a quarter turn sends them along the shower's up.
    made->transform().setRotation(transform().rotation() * Quaternion::euler({0, 0, 90}));
    // Comes last because shoot() takes the flight direction from the rotation just set.
    if (auto* arrow = made->getComponent<Arrow>()) arrow->shoot();
}

} // namespace sd
