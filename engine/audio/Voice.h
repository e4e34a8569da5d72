#pragma once

#include "engine/audio/AudioMix.h"

namespace sd {

class AudioClip;

// One playing instance of a clip. It keeps its own position from the audio clock (so it is truthful
// without speakers) and drives an OpenAL source when a device is open; with real output, OpenAL has the
// last word on position and end. The clip must outlive the voice (clips from AudioClips always do).
class Voice {
public:
    // Starts playing at once (held in place while the device is paused). `gain` is the source's own; the
    // voice is heard at gain × AudioMix::gain(channel).
    Voice(const AudioClip& clip, float gain, float pitch, bool loop,
          AudioChannel channel = AudioChannel::Effects);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    const AudioClip& clip() const { return *clip_; }
    // Started and neither stopped, paused nor (for a one-shot) run to its end.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip; 0 once stopped or finished.
    float time() const;

    void setGain(float gain);
    // The gain the voice is heard at: its own times the channel's mix (read back from OpenAL when there is a
    // device, so it shows what really plays).
    float effectiveGain() const;
    // Applies at once: the position so far is kept and the rest plays at the new rate.
    void setPitch(float pitch);
    void setLoop(bool loop);
    void pause();
    void resume();
    void stop();

private:
    friend class AudioDevice;
    enum class State { Playing, Paused, Stopped };

    // Seconds into the clip by the tracker, counting every pass of a loop.
    double trackedPosition() const;
    bool trackedEnded() const;
    // Restarts the tracker from the current (wrapped) position at the current clock.
    void rebase();
    // Device side: the source goes with the device; focus loss holds the source.
    void releaseSource();
    void holdSource();
    void releaseHold();
    // Hands effectiveGain to the OpenAL source.
    void applyGain();

    const AudioClip* clip_;
    unsigned source_ = 0;
    State state_ = State::Playing;
    float gain_;
    AudioChannel channel_;
    float pitch_;
    bool loop_;
    double startPosition_ = 0;
    double anchorClock_ = 0;
};

} // namespace sd
