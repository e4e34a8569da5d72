#pragma once

#include "engine/audio/AudioMix.h"
#include "engine/audio/Voice.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class AudioClip;

// Plays built-in clips on a game object. Sound is 2D: no distance attenuation, no panning.
// The sound stops when the component or its object is disabled or destroyed.
class AudioSource : public Component {
public:
    /// Name of the clip that play() plays (see AudioClips); "" for none.
    const std::string& clip() const { return clip_; }
    // Stops what play() started; one-shots go on.
    void setClip(std::string name);
    /// Loudness in [0, 1].
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// Playback rate and pitch together: 2 plays an octave higher in half the time; 0 holds still.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    /// play() starts over from the beginning at the end of the clip.
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Raised whenever any source starts a clip (play or one-shot): clip name, volume, pitch. For recorders.
    static inline Event<std::string_view, float, float> started;

    /// Which volume slider this source follows (0 effects, 1 music).
    AudioChannel channel = AudioChannel::Effects;
    // What the clip started by play() is heard at (volume × the channel's mix, AudioMix), before the sound
    // switch; what it would be heard at when nothing plays.
    float effectiveGain() const;
    /// play() each time the source becomes enabled, the first time included.
    bool playOnAwake = true;

    // Starts the clip from its beginning (restarting it when it was playing).
    void play();
    // Plays a clip once on top of anything else playing here, at volume × volumeScale.
    void playOneShot(std::string_view clipName, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    // True while the clip or any one-shot plays.
    bool isPlaying() const;
    // Seconds into the clip started by play(); 0 when it is not playing or paused.
    float time() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(Fields<AudioSource>& f);

private:
    const AudioClip* resolve(std::string_view name) const;
    void dropFinishedOneShots();

    std::string clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    std::unique_ptr<Voice> voice_;
    std::vector<std::unique_ptr<Voice>> oneShots_;
};

} // namespace sd
