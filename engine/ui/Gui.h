#pragma once

#include "engine/math/Vector.h"

#include <string_view>
#include <vector>

namespace sd {

class Canvas2D;

// A press on the immediate-mode pass that was released this frame.
struct GuiRelease {
    Vector2 pressPosition, releasePosition; ///< Canvas pixels.
};

// The immediate-mode pass: GuiHandler components draw with it each frame, in canvas pixels, over every
// widget. A press on something it drew last frame belongs to the UI, like a press on a widget.
class Gui {
public:
    Gui(Canvas2D& canvas, const std::vector<GuiRelease>& releases, std::vector<Rect>& drawnRects)
        : canvas_(canvas), releases_(releases), drawnRects_(drawnRects) {}

    // Draws the sprite over `rect`; true when a press that began inside it was released inside it this frame.
    bool button(Rect rect, std::string_view sprite, Color color = Color::white());

    Canvas2D& canvas() { return canvas_; }

private:
    Canvas2D& canvas_;
    const std::vector<GuiRelease>& releases_;
    std::vector<Rect>& drawnRects_;
};

// Implemented by components that draw in the immediate-mode pass.
class GuiHandler {
public:
    virtual ~GuiHandler() = default;
    virtual void onGUI(Gui& gui) = 0;
};

} // namespace sd
