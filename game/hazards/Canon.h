#pragma once

#include "game/hazards/Vehicle.h"

namespace sd {

class AudioSource;

// A cannon that stays put and fires the doll out of its barrel: the launch throws the doll's hip along
// the hip's own up direction.
class Canon : public Vehicle {
public:
    /// Impulse on the hip at zero power; full power gives one and a half times as much.
    float shootForce = 0;
    Ref<AudioSource> shootAudio;

    static void reflect(Fields<Canon>& f);

    void startEngine(float amount, Doll& d) override;
};

} // namespace sd
