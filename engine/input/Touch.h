#pragma once

#include "engine/math/Vector.h"

namespace sd {

// Began and Ended each show in exactly one frame; a touch that ended is gone the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0; ///< Small and stable while the finger is down; freed ids are reused.
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;      ///< Canvas pixels, origin top left, y down.
    Vector2 deltaPosition; ///< Movement since the last frame, canvas pixels.
};

} // namespace sd
