/*
 * Moves the given name and samples into the clip, which owns them.
 */
#include "engine/audio/AudioClip.h"

namespace sd {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, bool seamlessLoop)
    : name_(std::move(name)), samples_(std::move(samples)), seamlessLoop_(seamlessLoop) {}

} // namespace sd
