#pragma once

#include "game/core/Prop.h"

namespace sd {

// A vent that blows every body inside its trigger along its up direction, whatever the body weighs.
class Steam : public Prop {
public:
    /// Acceleration along the vent's up direction, units per second squared.
    float windForce = 30;

    static void reflect(Fields<Steam>& f);

    void onTriggerStay(Collider& other) override;
};

} // namespace sd
