#pragma once

#include "engine/audio/AudioClip.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

// The built-in sounds, synthesised in code on first use and kept for the life of the process:
// "hit", "bone-crack", "scream", "ouch", "engine-loop" (loop), "crash", "explosion", "saw" (loop),
// "bounce", "shot", "click", "coin", "whoosh", "menu-music" (loop).
class AudioClips {
public:
    // The cached clip, or null (with a log line) for an unknown name.
    static const AudioClip* get(std::string_view name);
    // A freshly made copy of the named clip, bypassing the cache.
    static std::optional<AudioClip> synthesise(std::string_view name);
    static std::vector<std::string> names();
};

} // namespace sd
