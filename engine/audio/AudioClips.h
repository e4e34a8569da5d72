#pragma once

#include "engine/audio/AudioClip.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

// The built-in sounds, synthesised in code on first use and kept for the life of the process:
// "hit", "bone-crack", "scream", "ouch", "engine-loop" (loop), "crash", "explosion", "saw" (loop),
// "bounce", "shot", "click", "coin", "whoosh", "menu-music" (loop). Any thread.
class AudioClips {
public:
    // The cached clip, or null (with a log line) for an unknown name. Waits when another thread is making
    // it.
    static const AudioClip* get(std::string_view name);
    // Makes every clip on a background thread, so that the first play of a sound (the first crash of a
    // game) does not stall its frame for the synthesis. Once per process; the thread stops at exit.
    static void prepareAll();
    // A freshly made copy of the named clip, bypassing the cache.
    static std::optional<AudioClip> synthesise(std::string_view name);
    static std::vector<std::string> names();
};

} // namespace sd
