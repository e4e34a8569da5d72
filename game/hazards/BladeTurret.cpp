/*
 * Fires a short series of blades at the doll part that set it off, aiming afresh before each one.
 * Entering and staying in the trigger zone lead to the same check, which disarms the turret before
 * the routine starts. The level's reset action only arms it again and leaves a running routine
 * alone.
 */
#include "game/hazards/BladeTurret.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/core/Level.h"
#include "game/hazards/ExplodingBlade.h"
#include "game/ragdoll/DollPart.h"

#include <cmath>
#include <numbers>

namespace sd {

SD_COMPONENT(BladeTurret);

namespace {
[[maybe_unused]] const bool bladeTurretRearmed =
    Level::setResetAction("BladeTurret", [](Component& c) { static_cast<BladeTurret&>(c).allowShoot(); });
}

void BladeTurret::reflect(Fields<BladeTurret>& f) {
    f.inherit<Prop>()
        .field("arrowPrefab", &BladeTurret::arrowPrefab, "the ExplodingBlade template it fires")
        .field("aimer", &BladeTurret::aimer, "turns toward the target")
        .field("arrowCount", &BladeTurret::arrowCount, "blades per trigger")
        .field("delayShoot", &BladeTurret::delayShoot, "seconds between blades")
        .field("canAttack", &BladeTurret::canAttack, "armed")
        .field("barrel", &BladeTurret::barrel, "where the blades leave");
}

void BladeTurret::allowShoot() { canAttack = true; }

void BladeTurret::onTriggerEnter(Collider& other) {
    if (!canAttack || !other.getComponent<DollPart>()) return;
    canAttack = false;
    startRoutine(volley(Ref<GameObject>(other.gameObject()), delayShoot));
}

// Lets a turret that is armed again while a doll part is already inside fire without a new entry.
// While disarmed, the call returns at the first test.
void BladeTurret::onTriggerStay(Collider& other) { onTriggerEnter(other); }

Routine BladeTurret::volley(Ref<GameObject> target, float delay) {
    for (int i = 0; i < arrowCount; ++i) {
        // Checked before every blade, so losing either part ends the series; the turret then stays
        // disarmed until the reset.
        if (!aimer || !barrel) co_return;
        if (target) {
            Vector3 from = aimer->transform().position();
            Vector3 to = target->transform().position();
            // A target 2 units straight above the aimer gives 90 degrees, one straight below gives
            // -90.
            float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
            aimer->transform().setEulerAngles({0, 0, degrees});
        }
        if (const Template* blade = arrowPrefab.get()) {
            GameObject* shot = instantiate(*blade, &transform());
            shot->transform().setPosition(barrel->transform().position());
            shot->transform().setRotation(aimer->transform().rotation());
            // The blade is placed and turned before it is told to shoot.
            if (auto* explodingBlade = shot->getComponent<ExplodingBlade>()) explodingBlade->shoot();
        }
        // The wait follows each blade, so three blades 0.25 seconds apart leave at about 0, 0.25
        // and 0.5 seconds.
        co_await waitSeconds(delay);
    }
}

} // namespace sd
