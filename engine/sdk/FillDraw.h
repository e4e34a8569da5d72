#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace sd {

// Whether a stand-in's load fills, drawn from a generator of its own seeded from the run's seed and the
// stand-in's name: seeded runs replay, and the ads' draws never shift the game's own random numbers (which
// would change how a level plays out). Main thread.
class FillDraw {
public:
    explicit FillDraw(std::string_view stream);
    // True with the chance `rate` (0 never, 1 always).
    bool fills(float rate);

private:
    std::mt19937_64 engine_;
};

} // namespace sd
