#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class Rigidbody;

// Pumps a kinematic body in and out along its own up direction, from the moment it is active.
class Piston : public Component {
public:
    /// The body it moves; kinematic.
    Ref<Rigidbody> mover;
    /// Stroke length, world units.
    float amount = 4;
    /// Seconds per stroke.
    float time = 0.5f;
    /// Pause after the inward stroke, seconds; none after the outward one.
    float delay = 0;
    /// Units per second, amount / time.
    float speed = 0;
    /// Draw time and delay at random when first active.
    bool random = false;

    static void reflect(Fields<Piston>& f);

    void start() override;

private:
    Routine pump();
    // Moves the mover `direction` × speed each fixed step until it has gone `amount`.
    Routine stroke(float direction);
};

} // namespace sd
