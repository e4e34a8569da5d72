/*
 * Hands one ray hit to the caller, distance in world units.
 */
#pragma once

#include "engine/math/Vector.h"

namespace sd {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

} // namespace sd
