#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace sd {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider toward the one receiving the callback.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0;
};

// What a collision callback receives. Every pointer names the other party; they stay valid during the
// callback (deliveries whose objects are gone are skipped).
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // null for a static collider
    GameObject* gameObject = nullptr;
    std::vector<ContactPoint> contacts;
    // This body's velocity minus the other's; for an enter, measured before the impact was resolved.
    Vector3 relativeVelocity;
    // Total impulse the solver applied on this body during the last step (zero for a contact that ended).
    Vector3 impulse;
};

} // namespace sd
