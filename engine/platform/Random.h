#pragma once

#include "engine/math/Vector.h"

#include <cstdint>

namespace sd {

// The one random generator of the game, so a run replays exactly from its seed. The distributions are
// our own over a 64-bit Mersenne Twister because the standard library's differ between versions.
// Main thread only.
class Random {
public:
    static void seed(std::uint64_t seed);
    // The seed last given (the generator's default before any), for sources of their own that must replay
    // with the run without drawing from this one.
    static std::uint64_t lastSeed();

    // lo <= n < hi, every value equally likely; lo when hi <= lo.
    static int range(int lo, int hi);
    // Between lo and hi, both included (in either order).
    static float range(float lo, float hi);
    // 0 to 1, both included.
    static float value();
    // A point inside or on the circle of radius 1, uniform over its area.
    static Vector2 insideUnitCircle();
};

} // namespace sd
