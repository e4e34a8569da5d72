#pragma once

#include "engine/math/Vector.h"

namespace sd {

// One finger, or the primary mouse button, as the UI sees it. Positions are canvas pixels.
struct UIPointer {
    int id = 0; ///< The touch's fingerId, or Input::mousePointerId.
    Vector2 position;
    Vector2 delta;         ///< Movement since the last frame.
    Vector2 pressPosition; ///< Where the press began.
};

// Implemented by components that react to pointers on their object's widget (buttons, text fields). A widget
// with such a component takes touches: they go to it before the world sees them.
class UIPointerHandler {
public:
    virtual ~UIPointerHandler() = default;
    virtual void onPointerDown(const UIPointer&) {}
    virtual void onPointerDrag(const UIPointer&) {}
    // `inside`: the release happened over the widget that took the press.
    virtual void onPointerUp(const UIPointer&, bool /*inside*/) {}
    // A scroll view took the gesture over; no release follows.
    virtual void onPointerCancel() {}
};

} // namespace sd
