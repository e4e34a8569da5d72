#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace sd {

// Splits a simple polygon (either winding) into convex pieces of at most 8 points, counter-clockwise:
// the polygon itself when it is convex and small enough, otherwise triangles by ear clipping.
// Repeated points are dropped; fewer than three distinct points, or a polygon that crosses itself where no
// ear is left, yield what could be cut so far (possibly nothing).
std::vector<std::vector<Vector2>> convexPieces(const std::vector<Vector2>& polygon);

} // namespace sd
