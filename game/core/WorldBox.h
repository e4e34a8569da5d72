#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Json.h"

#include <optional>

namespace sd {

class GameObject;

// World-space boxes for the state dump: what the camera and spawn checks compare against.
struct WorldBox {
    // The box around the solid colliders of an object's tree (triggers left out); none without any.
    static std::optional<Rect> solidColliders(const GameObject& root);
    // The smallest box around both.
    static Rect unite(Rect a, Rect b);
    // {"x", "y", "width", "height"}, or null.
    static Json json(const std::optional<Rect>& box);
};

} // namespace sd
