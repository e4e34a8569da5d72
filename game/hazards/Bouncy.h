#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class Rigidbody;

// Makes its body spring off the ground: each contact with ground replaces its velocity by an impulse away
// from the contact point.
class Bouncy : public Component {
public:
    /// Its own body, taken on creation.
    Ref<Rigidbody> rigidbody;
    /// Impulse of each bounce.
    float force = 0;

    static void reflect(Fields<Bouncy>& f);

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace sd
