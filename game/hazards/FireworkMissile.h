#pragma once

#include "game/hazards/Vehicle.h"

namespace sd {

class Explosive;

// A firework rocket: pushed along its startpush → endpush markers for `launchDuration` seconds, then it
// blows up.
class FireworkMissile : public Vehicle {
public:
    /// Seconds of thrust before the blast.
    float launchDuration = 0;
    /// Thrust per unit of marker distance at full power.
    float launchForce = 0;
    /// Markers of the template; the thrust runs from endpush toward startpush.
    Ref<GameObject> startpush;
    Ref<GameObject> endpush;
    Ref<Explosive> explo;

    static void reflect(Fields<FireworkMissile>& f);

    void startEngine(float amount, Doll& d) override;

private:
    Routine launch(float amount);
};

} // namespace sd
