#pragma once

#include "game/core/Kit.h"

namespace sd {

class ParticleSystem;

// A rocket kit: on the use-kit button it burns upward for launchDuration seconds, dragging the doll
// along, then lets go and explodes.
class Missile : public Kit {
public:
    /// The exhaust trail, off until the launch.
    Ref<ParticleSystem> trailRenderer;
    /// Seconds of thrust.
    float launchDuration = 1;
    /// Upward thrust, newtons.
    float launchForce = 1500;
    /// Impulse per unit of distance given to each body in range.
    float blowForce = 60;
    /// Radius of the blast, world units.
    float blowRadius = 8;
    /// Seconds of camera shake.
    float shakeDuration = 0.6f;

    static void reflect(Fields<Missile>& f);

    int useKit() override;
    void BlowUp();

    void start() override;

private:
    Routine launch();
    bool exploded_ = false;
};

} // namespace sd
