/*
 * Draws a repeatable series of yes or no answers from the run's seed mixed with a hash of the
 * stream name.
 */
#include "engine/sdk/FillDraw.h"

#include "engine/platform/Random.h"

namespace sd {

FillDraw::FillDraw(std::string_view stream) {
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a: the same on every platform, unlike std::hash
    for (char c : stream)
        hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    engine_.seed(Random::lastSeed() ^ hash);
}

bool FillDraw::fills(float rate) {
    // Rates at or beyond the ends answer without a draw, so they do not advance the generator.
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    // The top 53 bits are what a double holds exactly, so the result cannot round up to 1.
    double draw = double(engine_() >> 11) * 0x1.0p-53; // [0, 1)
    return draw < double(rate);
}

} // namespace sd
