#pragma once

namespace sd {

class AudioClip;
class Voice;

// The process-wide sound output. The OpenAL device is opened once (at the first sound, or by `open`).
// Without a device, or on OpenAL's null output, nothing is heard but every voice still tracks its
// position from the audio clock, so what "plays" is the same with or without speakers.
class AudioDevice {
public:
    enum class Output {
        Speakers, // the system's default device
        Null,     // OpenAL's null output: headless runs
    };

    // Opens the device unless one is open or an attempt already failed; logs one line saying what it got.
    static void open(Output output = Output::Speakers);
    // Releases every OpenAL source and buffer and closes the device; voices carry on silently.
    static void close();
    static bool isOpen();
    // True when sound reaches a real output (not the null device, not none).
    static bool hasOutput();

    // The game's sound switch: silences the output without touching the volume levels (AudioMix).
    static void setMuted(bool muted);
    static bool muted();

    // Every voice takes the current AudioMix gains (AudioMix calls this on each change).
    static void refreshGains();

    // Focus loss: every voice holds its place until resumeAll.
    static void pauseAll();
    static void resumeAll();
    static bool paused();

    // Seconds of audio time: real frame time that stands still while paused.
    static double clock();
    // Voices currently playing (for state dumps and diagnostics).
    static int playingVoices();

private:
    friend class Voice;

    // An OpenAL source, or 0 when there is no device or no source left.
    static unsigned createSource();
    static void deleteSource(unsigned source);
    static unsigned bufferFor(const AudioClip& clip);
    static void add(Voice& voice);
    static void remove(Voice& voice);
};

} // namespace sd
