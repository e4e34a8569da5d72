#pragma once

#include "game/core/Prop.h"

namespace sd {

class Collider;

// A placeable turret: the first doll part that enters its trigger zone in an attempt is tracked by the
// aimer and shot at arrowCount times from the barrel.
class ArrowTurret : public Prop {
public:
    TemplateRef arrowPrefab;
    /// The part that turns toward the target.
    Ref<GameObject> aimer;
    /// Shots per trigger; 10 after every level reset.
    int arrowCount = 10;
    /// Seconds between shots.
    float delayShoot = 0.3f;
    /// Armed; cleared by the first doll part that enters, set again by the level reset.
    bool canAttack = true;
    /// The muzzle point.
    Ref<GameObject> barrel;

    static void reflect(Fields<ArrowTurret>& f);

    void ResetObject();

    void onTriggerEnter(Collider& other) override;

private:
    Routine volleys(Ref<GameObject> target, float delay);
    void look(const GameObject& target);
};

} // namespace sd
