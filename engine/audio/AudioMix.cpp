#include "engine/audio/AudioMix.h"

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace sd {

namespace {

struct Mix {
    float master = 1;
    float music = 1;
    float effects = 1;
    float duck = 1;
};

Mix& mix() {
    static Mix m;
    return m;
}

void store(float& slot, float value, const char* what) {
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

void AudioMix::setMaster(float level) { store(mix().master, level, "master level"); }
float AudioMix::master() { return mix().master; }

void AudioMix::setLevel(AudioChannel channel, float level) {
    if (channel == AudioChannel::Music)
        store(mix().music, level, "music level");
    else
        store(mix().effects, level, "effects level");
}

float AudioMix::level(AudioChannel channel) {
    return channel == AudioChannel::Music ? mix().music : mix().effects;
}

void AudioMix::setDuck(float factor) { store(mix().duck, factor, "duck factor"); }
float AudioMix::duck() { return mix().duck; }

float AudioMix::gain(AudioChannel channel) { return mix().master * level(channel) * mix().duck; }

void AudioMix::reset() {
    mix() = Mix{};
    AudioDevice::refreshGains();
}

} // namespace sd
