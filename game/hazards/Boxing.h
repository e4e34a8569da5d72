#pragma once

#include "game/core/Prop.h"

namespace sd {

class Rigidbody;
class TweenPosition;

// A spring-loaded glove that punches the first doll part touching it, once per attempt.
class Boxing : public Prop {
public:
    /// Armed; cleared by the first punch.
    bool canActive = true;
    /// Impulse of the punch.
    float punchForce = 400;
    /// The glove's punching move.
    Ref<TweenPosition> glove;
    /// The body of the doll part that was hit.
    Ref<Rigidbody> savedRB;

    static void reflect(Fields<Boxing>& f);

    // The delayed punch on savedRB, away from the glove.
    void addForce();
    // Glove back in and armed again.
    void ResetBoxing();

    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

private:
    void punch(const Collision& collision);

    // Where the glove was when the part touched it: by the time the punch lands the glove has shot out
    // past the part, and a direction taken from there would pull the part in.
    Vector3 punchOrigin_;
};

} // namespace sd
