#pragma once

#include "game/hazards/Vehicle.h"

namespace sd {

// A ball the doll rides: the launch throws it forward and up in one impulse and it bounces from there.
class BouncyBall : public Vehicle {
public:
    /// Impulse of the launch at full power, along (2, 1).
    float bounceForce = 400;

    static void reflect(Fields<BouncyBall>& f);

    void startEngine(float amount, Doll& d) override;
};

} // namespace sd
