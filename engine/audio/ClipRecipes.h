#pragma once

#include "engine/audio/Synth.h"

#include <vector>

namespace sd {

// How one built-in sound is made. Each recipe draws its randomness from its own seeded generator, so a
// clip comes out bit-identical on every run.
struct ClipRecipe {
    const char* name;
    bool loops;  // rendered as one seamless period
    double peak; // loudest sample after normalising, 1 = full scale
    synth::Signal (*make)();
};

const std::vector<ClipRecipe>& clipRecipes();

} // namespace sd
