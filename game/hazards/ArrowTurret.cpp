/*
 * Fires a timed series of arrows at the doll part that set it off. The trigger disarms the turret
 * and starts a routine that, for each shot, turns the aimer to the target's present position,
 * creates an arrow at the barrel with the aimer's rotation and shoots it. The level's reset action
 * stops that routine and arms the turret again.
 */
#include "game/hazards/ArrowTurret.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/core/Level.h"
#include "game/hazards/Arrow.h"
#include "game/ragdoll/DollPart.h"

#include <cmath>
#include <numbers>

namespace sd {

SD_COMPONENT(ArrowTurret);

namespace {

[[maybe_unused]] const bool turretsRearmedOnReset =
    Level::setResetAction("ArrowTurret", [](Component& c) { static_cast<ArrowTurret&>(c).ResetObject(); });

} // namespace

void ArrowTurret::reflect(Fields<ArrowTurret>& f) {
    f.inherit<Prop>()
        .field("arrowPrefab", &ArrowTurret::arrowPrefab)
        .field("aimer", &ArrowTurret::aimer, "the part that turns toward the target")
        .field("arrowCount", &ArrowTurret::arrowCount, "shots per trigger")
        .field("delayShoot", &ArrowTurret::delayShoot, "seconds between shots")
        .field("canAttack", &ArrowTurret::canAttack, "armed")
        .field("barrel", &ArrowTurret::barrel, "the muzzle point");
}

void ArrowTurret::ResetObject() {
    arrowCount = 10;
    canAttack = true;
    // Ends a series still under way, so its remaining shots do not carry over past the reset.
    stopAllRoutines();
}

void ArrowTurret::onTriggerEnter(Collider& other) {
    if (!canAttack || !other.getComponent<DollPart>()) return;
    // Disarmed at once, because a doll has several parts and each one entering would otherwise
    // start its own series.
    canAttack = false;
    startRoutine(volleys(Ref<GameObject>(other.gameObject()), delayShoot));
}

Routine ArrowTurret::volleys(Ref<GameObject> target, float delay) {
    for (int i = 0; i < arrowCount; ++i) {
        // If the target is gone the aimer keeps its last angle and the shots go on. With 10 shots
        // 0.3 seconds apart, the first leaves at once and the last after about 2.7 seconds.
        if (target) look(*target);
        if (const Template* tmpl = arrowPrefab.get(); tmpl && aimer && barrel) {
            GameObject* made = instantiate(*tmpl, &transform());
            made->transform().setPosition(barrel->transform().position());
            made->transform().setRotation(aimer->transform().rotation());
            // Comes after placing and turning, because shoot takes the flight direction from the
            // arrow's rotation.
            if (auto* arrow = made->getComponent<Arrow>()) arrow->shoot();
        } else {
            Log::warn("Arrow turret '{}' lacks its arrow template, aimer or barrel", gameObject().name());
        }
        co_await waitSeconds(delay);
    }
}

void ArrowTurret::look(const GameObject& target) {
    if (!aimer) return;
    Vector3 from = aimer->transform().position();
    Vector3 to = target.transform().position();
    // Angle from the positive x axis: a target 3 right and 3 up gives 45 degrees, one straight to
    // the left 180.
    float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
    aimer->transform().setRotation(Quaternion::euler({0, 0, degrees}));
}

} // namespace sd
