/*
 * Plays clips by name through voices: one replaceable voice for play() and a list of overlapping
 * ones for one-shots. Both paths resolve the name to a cached clip, build a Voice with the current
 * settings and then raise the started event. Destroying a voice is how its sound is ended, so
 * stopping, restarting and changing the clip all come down to dropping voices. Setters store the
 * value and also pass it to live voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClips.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(AudioSource);

namespace {

// Highest pitch OpenAL Soft resamples at; above it the sound would play slower than tracked.
constexpr float maxPitch = 10;

} // namespace

void AudioSource::reflect(Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip_, "name of a built-in clip")
        .names(NameKind::Sound)
        .field("volume", &AudioSource::volume_, "0 to 1")
        .field("pitch", &AudioSource::pitch_, "playback rate, 1 = normal")
        .field("loop", &AudioSource::loop_, "repeat the clip")
        .field("channel", &AudioSource::channel, "0 effects, 1 music: the volume slider it follows")
        .field("playOnAwake", &AudioSource::playOnAwake, "play when enabled");
}

void AudioSource::setClip(std::string name) {
    // Setting the same name again leaves the current sound running instead of cutting it off.
    if (name == clip_) return;
    clip_ = std::move(name);
    voice_.reset();
}

void AudioSource::setVolume(float volume) {
    // Infinity and NaN keep the present volume, while finite values clamp: 1.7 becomes 1. NaN
    // compares unequal to everything, so it reaches the warning as well.
    float fixed = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : volume_;
    if (fixed != volume)
        Log::warn("Audio: volume {} on '{}' is outside [0, 1]; using {}", volume, gameObject().name(), fixed);
    volume_ = fixed;
    if (voice_) voice_->setGain(volume_);
    for (auto& v : oneShots_)
        v->setGain(volume_);
}

void AudioSource::setPitch(float pitch) {
    float fixed = std::isfinite(pitch) ? std::clamp(pitch, 0.f, maxPitch) : pitch_;
    if (fixed != pitch)
        Log::warn("Audio: pitch {} on '{}' is outside [0, {}]; using {}", pitch, gameObject().name(),
                  maxPitch, fixed);
    pitch_ = fixed;
    if (voice_) voice_->setPitch(pitch_);
    for (auto& v : oneShots_)
        v->setPitch(pitch_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->setLoop(loop);
}

const AudioClip* AudioSource::resolve(std::string_view name) const {
    if (name.empty()) {
        Log::warn("Audio: '{}' has no clip to play", gameObject().name());
        return nullptr;
    }
    return AudioClips::get(name);
}

void AudioSource::play() {
    // Dropped before the lookup, so an empty or unknown name still ends the previous sound. The
    // event below is then not raised, and listeners hear only of clips that resolved.
    voice_.reset();
    const AudioClip* c = resolve(clip_);
    if (!c) return;
    voice_ = std::make_unique<Voice>(*c, volume_, pitch_, loop_, channel);
    started(clip_, volume_, pitch_);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    dropFinishedOneShots();
    const AudioClip* c = resolve(clipName);
    if (!c) return;
    // The scale can lower the source's volume but not raise it: at volume 0.5, a scale of 2 counts
    // as 1 and gives 0.5.
    float volume = volume_ * std::clamp(volumeScale, 0.f, 1.f);
    oneShots_.push_back(std::make_unique<Voice>(*c, volume, pitch_, false, channel));
    started(clipName, volume, pitch_);
}

void AudioSource::dropFinishedOneShots() {
    // A paused voice must survive this, or unPause() would have nothing to resume. The sweep runs
    // when the next one-shot starts, so finished voices may linger in the list until then or until
    // stop().
    std::erase_if(oneShots_, [](const auto& v) { return !v->isPlaying() && !v->isPaused(); });
}

void AudioSource::stop() {
    voice_.reset();
    oneShots_.clear();
}

void AudioSource::pause() {
    if (voice_) voice_->pause();
    for (auto& v : oneShots_)
        v->pause();
}

void AudioSource::unPause() {
    if (voice_) voice_->resume();
    for (auto& v : oneShots_)
        v->resume();
}

bool AudioSource::isPlaying() const {
    if (voice_ && voice_->isPlaying()) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const auto& v) { return v->isPlaying(); });
}

float AudioSource::effectiveGain() const {
    return voice_ ? voice_->effectiveGain() : volume_ * AudioMix::gain(channel);
}

float AudioSource::time() const { return voice_ ? voice_->time() : 0.f; }

// Template values arrive unchecked; the setters bring odd ones back into range.
void AudioSource::awake() {
    setVolume(volume_);
    setPitch(pitch_);
}

void AudioSource::onEnable() {
    // The check for an empty name spares a source without a clip the warning that play() would
    // log.
    if (playOnAwake && !clip_.empty()) play();
}

void AudioSource::onDisable() { stop(); }

} // namespace sd
