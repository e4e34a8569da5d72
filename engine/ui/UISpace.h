#pragma once

#include "engine/math/Vector.h"

namespace sd::UISpace {

// Widgets are placed in UI space: canvas pixels with the origin at the centre of the 1920 x 1080 canvas,
// x right and y up, like the world (a local position of (0, 320) is 320 pixels above the centre) and
// rotations counter-clockwise. Touches and Canvas2D use canvas space: origin top left, y down.
inline constexpr Vector2 canvasSize{1920, 1080};

constexpr Vector2 toCanvas(Vector2 ui) { return {ui.x + canvasSize.x / 2, canvasSize.y / 2 - ui.y}; }
constexpr Vector2 fromCanvas(Vector2 canvas) {
    return {canvas.x - canvasSize.x / 2, canvasSize.y / 2 - canvas.y};
}

} // namespace sd::UISpace
