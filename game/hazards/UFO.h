#pragma once

#include "game/hazards/Vehicle.h"

namespace sd {

// A flying saucer that rises diagonally (up and to the right) for `flyTime` seconds, whatever the power.
class UFO : public Vehicle {
public:
    /// Force per second of flight, along (1, 1).
    float flyForce = 0;
    /// Seconds of lift.
    float flyTime = 0;

    static void reflect(Fields<UFO>& f);

    void startEngine(float amount, Doll& d) override;

private:
    Routine flyUp();
};

} // namespace sd
