/*
 * Owns the process's one OpenAL device and context, the list of registered voices, the buffers
 * uploaded per clip and the clock of audio time. Asking for a source opens the device on first
 * need, and a result of 0 means the sound stays silent. The clock runs on unscaled frame time, not
 * on OpenAL, so it advances without a device. Mute, pause and the voice list are left alone by
 * close(), so they carry over to a later open().
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace sd {

namespace {

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool triedOpen = false;
    bool output = false;
    bool muted = false;
    bool paused = false;
    bool warnedNoSources = false;
    double pausedAt = 0;    // audio clock when paused
    double pausedTotal = 0; // real seconds spent paused
    std::vector<Voice*> voices;
    std::unordered_map<const AudioClip*, ALuint> buffers;

    ~DeviceState() { AudioDevice::close(); }
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

void applyListenerGain() {
    DeviceState& s = state();
    if (s.context) alListenerf(AL_GAIN, s.muted ? 0.f : 1.f);
}

} // namespace

void AudioDevice::open(Output output) {
    DeviceState& s = state();
    if (s.triedOpen) return;
    // Set before the attempt, so a failure is remembered too: createSource calls open() for each
    // new source and would otherwise retry and warn each time. close() clears it, which allows
    // another attempt.
    s.triedOpen = true;
    // OpenAL Soft picks its backend from the environment when the device opens.
    if (output == Output::Null) setenv("ALSOFT_DRIVERS", "null", 1);
    s.device = alcOpenDevice(nullptr);
    if (s.device) s.context = alcCreateContext(s.device, nullptr);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        if (s.device) alcCloseDevice(s.device);
        s.device = nullptr;
        s.context = nullptr;
        Log::warn("Audio: no sound device could be opened; sounds play silently");
        return;
    }
    const char* name = alcGetString(s.device, ALC_ALL_DEVICES_SPECIFIER);
    s.output = name && std::strcmp(name, "No Output") != 0;
    if (s.output)
        Log::info("Audio: playing through '{}'", name);
    else
        Log::info("Audio: null output device; sounds play silently");
    // The mute switch may have been set while no context existed; the stored flag takes effect
    // here.
    applyListenerGain();
}

void AudioDevice::close() {
    DeviceState& s = state();
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so the
    // voices let go first. The context must then stop being current before it is destroyed, and be
    // destroyed before its device can close.
    for (Voice* v : s.voices)
        v->releaseSource();
    if (s.context) {
        for (const auto& [clip, buffer] : s.buffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        Log::info("Audio: device closed");
    }
    s.buffers.clear();
    s.device = nullptr;
    s.context = nullptr;
    s.output = false;
    s.triedOpen = false;
}

bool AudioDevice::isOpen() { return state().context != nullptr; }
bool AudioDevice::hasOutput() { return state().output; }

void AudioDevice::setMuted(bool muted) {
    state().muted = muted;
    applyListenerGain();
}

bool AudioDevice::muted() { return state().muted; }

void AudioDevice::pauseAll() {
    DeviceState& s = state();
    if (s.paused) return;
    // Read while paused is still false, since clock() returns pausedAt itself once the flag is
    // set.
    s.pausedAt = clock();
    s.paused = true;
    for (Voice* v : s.voices)
        v->holdSource();
}

void AudioDevice::resumeAll() {
    DeviceState& s = state();
    if (!s.paused) return;
    s.paused = false;
    // With the flag already cleared, clock() runs on from before the pause, so the difference is
    // the length of the pause. Paused at 10 and resumed at real time 25, it gives 25 - 10 = 15;
    // from then on 25 - 15 continues at 10.
    s.pausedTotal += clock() - s.pausedAt;
    for (Voice* v : s.voices)
        v->releaseHold();
}

bool AudioDevice::paused() { return state().paused; }

double AudioDevice::clock() {
    const DeviceState& s = state();
    return s.paused ? s.pausedAt : double(Time::unscaledTime()) - s.pausedTotal;
}

int AudioDevice::playingVoices() {
    const auto& voices = state().voices;
    return int(std::count_if(voices.begin(), voices.end(), [](const Voice* v) { return v->isPlaying(); }));
}

unsigned AudioDevice::createSource() {
    open();
    DeviceState& s = state();
    if (!s.context) return 0;
    // Clears any error left by an earlier call, so the check below reports on alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!s.warnedNoSources) Log::warn("Audio: out of OpenAL sources; further sounds play silently");
        s.warnedNoSources = true;
        return 0;
    }
    // A 2D game: every source sits on the listener, so nothing is attenuated or panned.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    return source;
}

void AudioDevice::deleteSource(unsigned source) {
    if (state().context) alDeleteSources(1, &source);
}

unsigned AudioDevice::bufferFor(const AudioClip& clip) {
    DeviceState& s = state();
    // Buffers are keyed by the clip's address, not its name, and are kept until close(). Sources
    // playing the same clip object share one upload.
    if (auto it = s.buffers.find(&clip); it != s.buffers.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples().data(),
                 ALsizei(clip.samples().size() * sizeof(std::int16_t)), AudioClip::sampleRate);
    s.buffers.emplace(&clip, buffer);
    return buffer;
}

void AudioDevice::refreshGains() {
    for (Voice* v : state().voices)
        v->applyGain();
}

// The list holds bare pointers and owns nothing, so a voice has to be removed before it is
// destroyed.
void AudioDevice::add(Voice& voice) { state().voices.push_back(&voice); }

void AudioDevice::remove(Voice& voice) { std::erase(state().voices, &voice); }

} // namespace sd
