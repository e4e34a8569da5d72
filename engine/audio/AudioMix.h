#pragma once

namespace sd {

// What a sound belongs to, for the player's volume sliders.
enum class AudioChannel {
    Effects = 0, // hits, cracks, screams, engines, explosions
    Music = 1,   // background music
};

// The game's volume model. Every playing voice is heard at
//
//     source volume × master × channel level × duck
//
// - master, and the music and effects levels: the player's choices in [0, 1] (the settings panel);
// - duck: a temporary attenuation in [0, 1] laid over every channel, for whatever must be heard above the
//   game (an audio advertisement). It never touches the player's levels: setting it back to 1 restores
//   them exactly.
// The sound switch is separate (AudioDevice::setMuted) and silences the output whatever these say.
// Every change applies at once to the voices already playing. Values outside [0, 1] are clamped and
// nonsense (NaN) keeps the current value, with a log line. Main thread only.
class AudioMix {
public:
    static void setMaster(float level);
    static float master();
    static void setLevel(AudioChannel channel, float level);
    static float level(AudioChannel channel);
    static void setDuck(float factor);
    static float duck();

    // master × level(channel) × duck: what a source of volume 1 on this channel is heard at.
    static float gain(AudioChannel channel);

    // Everything back to 1 (tests).
    static void reset();
};

} // namespace sd
