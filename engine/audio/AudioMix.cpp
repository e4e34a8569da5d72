/*
 * Keeps the four volume factors and multiplies them into the gain for a channel. The setters go
 * through storeLevel, which validates the value and then has the device refresh its voices, so a
 * level must be stored before the refresh. For example, master 0.5, music 0.8 and duck 0.25 give
 * music a gain of 0.1.
 */
#include "engine/audio/AudioMix.h"

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace sd {

namespace {

struct Levels {
    float master = 1;
    float music = 1;
    float effects = 1;
    float duck = 1;
};

Levels& levels() {
    static Levels m;
    return m;
}

void storeLevel(float& slot, float value, const char* what) {
    // Tested first because std::clamp would pass NaN through. Infinity is not caught here and
    // clamps to 0 or 1 by its sign.
    if (std::isnan(value)) {
        Log::warn("Audio: {} is not a number; keeping {}", what, slot);
        return;
    }
    float fixed = std::clamp(value, 0.f, 1.f);
    if (fixed != value) Log::warn("Audio: {} {} is outside [0, 1]; using {}", what, value, fixed);
    if (slot == fixed) return;
    slot = fixed;
    AudioDevice::refreshGains();
}

} // namespace

void AudioMix::setMaster(float level) { storeLevel(levels().master, level, "master level"); }
float AudioMix::master() { return levels().master; }

void AudioMix::setLevel(AudioChannel channel, float level) {
    if (channel == AudioChannel::Music)
        storeLevel(levels().music, level, "music level");
    else
        storeLevel(levels().effects, level, "effects level");
}

float AudioMix::level(AudioChannel channel) {
    return channel == AudioChannel::Music ? levels().music : levels().effects;
}

void AudioMix::setDuck(float factor) { storeLevel(levels().duck, factor, "duck factor"); }
float AudioMix::duck() { return levels().duck; }

float AudioMix::gain(AudioChannel channel) { return levels().master * level(channel) * levels().duck; }

void AudioMix::reset() {
    levels() = Levels{};
    AudioDevice::refreshGains();
}

} // namespace sd
