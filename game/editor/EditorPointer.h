#pragma once

#include "engine/math/Vector.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class Collider;

// The one pointer the editor is worked with: a single finger or the primary mouse button.
class EditorPointer {
public:
    enum class Phase { None, Press, Hold, Release };

    // The first that applies: a press (one touch that just began, or the mouse button went down), a hold (one
    // touch that moved, or the button held), a release (the last touches ended or were cancelled, or the
    // button went up).
    static Phase phase();
    // The world point under the pointer: a touch at depth 0 with z -10, the mouse as converted.
    static Vector3 worldPoint();
    // The press or hold began on a UI control, which takes it before the world does.
    static bool onUI();

    // The colliders under a world point: the pick along the view axis, which in a plane is a point query.
    static std::vector<Collider*> pick(Vector3 point);
    // The name a pick reports for a hit: the name of the object carrying the collider.
    static const std::string& nameOf(const Collider& hit);
    // Whether any hit's name contains one of `stops`.
    static bool hitsAny(const std::vector<Collider*>& hits, std::span<const std::string_view> stops);
};

} // namespace sd
