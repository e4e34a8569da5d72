/*
 * Plays a clip through an OpenAL source while tracking its position from the audio clock, so a
 * voice advances and ends even with no source. The tracker adds the clock time since an anchor,
 * scaled by pitch, to a start position; changes of pitch, looping or pause fold the elapsed part
 * into that start first. Queries ask OpenAL when there is a source and real output, and the
 * tracker otherwise.
 */
#include "engine/audio/Voice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <cmath>

namespace sd {

Voice::Voice(const AudioClip& clip, float gain, float pitch, bool loop, AudioChannel channel)
    : clip_(&clip), gain_(gain), channel_(channel), pitch_(pitch), loop_(loop),
      anchorClock_(AudioDevice::clock()) {
    source_ = AudioDevice::createSource();
    if (source_) {
        alSourcei(source_, AL_BUFFER, ALint(AudioDevice::bufferFor(clip)));
        alSourcef(source_, AL_GAIN, gain_ * AudioMix::gain(channel_));
        alSourcef(source_, AL_PITCH, pitch);
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // While the device is paused the new source stays in AL_INITIAL, which releaseHold accepts
        // as a reason to start it.
        if (!AudioDevice::paused()) alSourcePlay(source_);
    }
    AudioDevice::add(*this);
}

Voice::~Voice() {
    AudioDevice::remove(*this);
    releaseSource();
}

double Voice::trackedPosition() const {
    if (state_ != State::Playing) return startPosition_;
    // From a start of 2 s, 3 clock seconds at pitch 1.5 give 6.5 s; on a 4 s loop, time() wraps
    // that to 2.5.
    return startPosition_ + (AudioDevice::clock() - anchorClock_) * pitch_;
}

bool Voice::trackedEnded() const { return !loop_ && trackedPosition() >= clip_->length(); }

bool Voice::isPlaying() const {
    if (state_ != State::Playing) return false;
    if (source_ && AudioDevice::hasOutput()) {
        ALint alState = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &alState);
        return alState != AL_STOPPED;
    }
    return !trackedEnded();
}

float Voice::time() const {
    if (state_ == State::Stopped || (!isPlaying() && !isPaused())) return 0;
    if (source_ && AudioDevice::hasOutput()) {
        ALfloat seconds = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    double position = trackedPosition();
    return float(loop_ ? std::fmod(position, double(clip_->length())) : position);
}

void Voice::rebase() {
    double position = trackedPosition();
    startPosition_ = loop_ ? std::fmod(position, double(clip_->length())) : position;
    anchorClock_ = AudioDevice::clock();
}

void Voice::setGain(float gain) {
    gain_ = gain;
    applyGain();
}

void Voice::applyGain() {
    if (source_) alSourcef(source_, AL_GAIN, gain_ * AudioMix::gain(channel_));
}

float Voice::effectiveGain() const {
    if (!source_) return gain_ * AudioMix::gain(channel_);
    ALfloat gain = 0;
    alGetSourcef(source_, AL_GAIN, &gain);
    return gain;
}

void Voice::setPitch(float pitch) {
    // Must run before pitch_ changes, or the time already played would be counted again at the new
    // rate.
    rebase();
    pitch_ = pitch;
    if (source_) alSourcef(source_, AL_PITCH, pitch);
}

void Voice::setLoop(bool loop) {
    // Wraps under the old mode: 10 s into a 4 s loop becomes 2 s, so switching looping off leaves
    // the rest of the pass to play.
    rebase();
    loop_ = loop;
    if (source_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Voice::pause() {
    if (state_ != State::Playing) return;
    // Must come before the state change, because trackedPosition ignores the clock outside
    // Playing.
    rebase();
    state_ = State::Paused;
    if (source_) alSourcePause(source_);
}

void Voice::resume() {
    if (state_ != State::Paused) return;
    // Moving the anchor to now keeps the paused time out of the position.
    anchorClock_ = AudioDevice::clock();
    state_ = State::Playing;
    if (source_ && !AudioDevice::paused()) alSourcePlay(source_);
}

void Voice::stop() {
    state_ = State::Stopped;
    startPosition_ = 0;
    if (source_) alSourceStop(source_);
}

void Voice::releaseSource() {
    if (!source_) return;
    alSourceStop(source_);
    AudioDevice::deleteSource(source_);
    // Zero sends later queries back to the tracker.
    source_ = 0;
}

void Voice::holdSource() {
    ALint alState = AL_STOPPED;
    if (source_) alGetSourcei(source_, AL_SOURCE_STATE, &alState);
    // state_ stays Playing, which is how releaseHold tells a held voice from one its owner paused.
    if (alState == AL_PLAYING) alSourcePause(source_);
}

void Voice::releaseHold() {
    if (!source_ || state_ != State::Playing) return;
    ALint alState = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &alState);
    // A source that ran to its end stays stopped; playing it again would restart it.
    if (alState == AL_PAUSED || alState == AL_INITIAL) alSourcePlay(source_);
}

} // namespace sd
