#pragma once

#include "engine/scene/Fields.h"
#include "game/core/Prop.h"

namespace sd {

// A prop that aims at the first doll part entering its trigger and fires a volley of exploding blades,
// once per attempt.
class BladeTurret : public Prop {
public:
    /// The blade it fires (an ExplodingBlade template).
    TemplateRef arrowPrefab;
    /// Turns toward the target.
    Ref<GameObject> aimer;
    /// Blades per trigger.
    int arrowCount = 3;
    /// Seconds between blades.
    float delayShoot = 0.25f;
    /// Armed; cleared by the first doll part that enters.
    bool canAttack = true;
    /// Where the blades leave.
    Ref<GameObject> barrel;

    static void reflect(Fields<BladeTurret>& f);

    // Re-arms the turret; a volley still running goes on.
    void allowShoot();

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

private:
    Routine volley(Ref<GameObject> target, float delay);
};

} // namespace sd
