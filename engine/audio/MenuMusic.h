#pragma once

#include "engine/audio/Synth.h"

namespace sd {

// The menu's music: four bars of C–Am–F–G with bass, chords, melody and a soft beat, one seamless loop.
synth::Signal menuMusic();

} // namespace sd
