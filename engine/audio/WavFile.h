#pragma once

#include "engine/audio/AudioClip.h"

#include <string>

namespace sd {

// Writes the clip as a 16-bit mono PCM WAV file, for listening and for sound tools. Returns false (with a
// log line) when the file cannot be written.
bool writeWav(const AudioClip& clip, const std::string& path);

} // namespace sd
