#pragma once

#include "engine/physics/RaycastHit.h"
#include "game/hazards/Explosive.h"

namespace sd {

class Collider;
class Joint;

// The turret's projectile: flies straight, explodes at once on scenery, and sticks in a body (cutting a
// doll part), exploding a second later.
class ExplodingBlade : public Explosive {
public:
    /// Cleared once it has hit something.
    bool canAttach = true;
    /// Moving under its own speed.
    bool flying = false;
    /// Flight speed, units per second; also the base of its damage.
    float speed = 35;
    /// Its own collider, taken on creation.
    Ref<Collider> collider;
    /// Flight direction, fixed at the shot.
    Vector3 shootVector;
    /// The last ray hit of the flight test.
    RaycastHit hitR;

    static void reflect(Fields<ExplodingBlade>& f);

    // Starts the flight along its own right direction.
    void shoot();
    // Slow motion, when the blade still sticks in a body and the player allows it.
    void SlowEffect();

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

private:
    void attach(Collider& c);
    Ref<Joint> joint_;
};

} // namespace sd
