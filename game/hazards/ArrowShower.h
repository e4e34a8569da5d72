#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// A trigger zone that, the first time a doll part enters it in an attempt, looses volleys of two arrows
// along its up direction from points spread across its right direction.
class ArrowShower : public Component {
public:
    TemplateRef arrowPrefab;
    /// Armed; cleared by the first doll part that enters, set again by the level reset.
    bool canAttack = true;
    /// Volleys per trigger.
    int arrowCount = 6;
    /// Seconds between volleys.
    float delayShoot = 0.25f;
    /// Half-width of the spread, world units.
    float shootRange = 4;

    static void reflect(Fields<ArrowShower>& f);

    void allowShoot();

    void onTriggerEnter(Collider& other) override;

private:
    Routine volleys(float delay);
    void shootOne();
};

} // namespace sd
