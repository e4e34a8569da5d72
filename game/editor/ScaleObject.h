#pragma once

#include "engine/math/Vector.h"

namespace sd {

class Transform;

// Scaling a node about a point of its parent's space, so that the point stays where it is.
class ScaleObject {
public:
    ScaleObject() = delete;
    // Multiplies the local scale by `scaleFactor` per axis; position = pivot + factor × (position − pivot).
    static void ScaleAroundRelative(Transform& target, Vector3 pivot, Vector3 scaleFactor);
    // Sets the local scale to `newScale` and moves the local position by new / old scale per axis about
    // `pivot`.
    static void ScaleAround(Transform& target, Vector3 pivot, Vector3 newScale);
};

} // namespace sd
