/*
 * Renders a four-bar loop of music into one signal, from the note tables and small instrument
 * functions that each synthesise a single note. menuMusic walks the bars, turns beats into seconds
 * and adds the notes with mixWrapped, so a release tail that passes the end of the loop sounds
 * over its start. That wrap is what hides the seam.
 */
#include "engine/audio/MenuMusic.h"

#include <cmath>
#include <numbers>

namespace sd {

using namespace synth;

namespace {

constexpr double beat = 0.5; // 120 beats a minute
constexpr int beatsPerBar = 4;
constexpr int bars = 4;

struct Note {
    double atBeat;
    int midi;
    double beats;
};

// Chord tones (close voicings around middle C) and bass roots, one chord a bar: C, Am, F, G.
constexpr int chords[bars][3] = {{60, 64, 67}, {60, 64, 69}, {60, 65, 69}, {59, 62, 67}};
constexpr int roots[bars] = {48, 45, 41, 43};

constexpr Note melody[] = {
    {0, 76, 1},   {1, 79, 0.5},   {1.5, 81, 0.5},  {2, 79, 1},    {3, 76, 1},                   // C
    {4, 72, 1},   {5, 76, 0.5},   {5.5, 74, 0.5},  {6, 72, 1},    {7, 69, 1},                   // Am
    {8, 69, 0.5}, {8.5, 72, 0.5}, {9, 77, 1},      {10, 76, 0.5}, {10.5, 74, 0.5}, {11, 72, 1}, // F
    {12, 74, 1},  {13, 79, 0.5},  {13.5, 77, 0.5}, {14, 76, 1},   {15, 74, 1},                  // G
};

// Bass rhythm within a bar: beat, offset from the root in semitones, length in beats.
constexpr Note bassLine[] = {{0, 0, 1}, {1.5, 0, 0.5}, {2, 0, 1}, {3, 7, 0.5}, {3.5, 12, 0.5}};

Signal padNote(int midi, double seconds) {
    double hz = midiToHz(midi);
    Signal s = tone(Wave::Sine, seconds + 0.4, hz);
    mix(s, tone(Wave::Triangle, seconds + 0.4, hz), 0.3);
    shape(s, sustained(0.08, seconds - 0.1, 0.45));
    return s;
}

Signal bassNote(int midi, double seconds) {
    double hz = midiToHz(midi);
    Signal s = tone(Wave::Triangle, seconds + 0.1, hz);
    mix(s, tone(Wave::Sine, seconds + 0.1, hz), 0.8);
    lowPass(s, 600);
    shape(s, sustained(0.005, seconds - 0.05, 0.1));
    shape(s, [](double t) { return 0.6 + 0.4 * std::exp(-t / 0.15); }); // a plucked accent
    return s;
}

Signal leadNote(int midi, double seconds) {
    double hz = midiToHz(midi);
    // Vibrato at 5 Hz, up to 0.4% either way, fading in over the first 0.2 s so the note starts in
    // tune.
    Curve pitch = [hz](double t) {
        return hz * (1 + 0.004 * std::min(t / 0.2, 1.0) * std::sin(2 * std::numbers::pi * 5 * t));
    };
    Signal s = tone(Wave::Sine, seconds + 0.2, pitch);
    // Doubling the same curve keeps the octave's vibrato in step. The reference capture holds
    // because tone has finished with the curve when it returns.
    Signal octave = tone(Wave::Sine, seconds + 0.2, [&pitch](double t) { return 2 * pitch(t); });
    mix(s, octave, 0.25);
    shape(s, sustained(0.01, seconds - 0.05, 0.18));
    shape(s, [](double t) { return 0.6 + 0.4 * std::exp(-t / 0.2); });
    return s;
}

Signal kick() {
    Signal s = tone(Wave::Sine, 0.25, glide(120, 50, 0.08));
    shape(s, percussive(0.002, 0.08));
    return s;
}

Signal hat(std::uint32_t seed) {
    Signal s = noise(0.08, seed);
    highPass(s, 7000);
    shape(s, percussive(0.001, 0.02));
    return s;
}

} // namespace

Signal menuMusic() {
    constexpr double barSeconds = beat * beatsPerBar;
    // Four bars of 2 s make 352800 samples. The size is fixed here, as mixWrapped does not grow
    // it.
    Signal loop(samplesFor(barSeconds * bars), 0.f);
    for (int bar = 0; bar < bars; ++bar) {
        double barStart = bar * barSeconds;
        for (int midi : chords[bar])
            mixWrapped(loop, padNote(midi, barSeconds), 0.16, barStart);
        for (const Note& n : bassLine)
            mixWrapped(loop, bassNote(roots[bar] + n.midi, n.beats * beat), 0.45, barStart + n.atBeat * beat);
        for (int b = 0; b < beatsPerBar; ++b) {
            if (b % 2 == 0) mixWrapped(loop, kick(), 0.5, barStart + b * beat);
            // Seeds run from 100 to 115, so the hats differ within the loop but repeat exactly on
            // the next run.
            mixWrapped(loop, hat(std::uint32_t(100 + bar * beatsPerBar + b)), 0.06,
                       barStart + (b + 0.5) * beat);
        }
    }
    // Melody beats count from the start of the loop, not of a bar, so no barStart is added.
    for (const Note& n : melody)
        mixWrapped(loop, leadNote(n.midi, n.beats * beat), 0.35, n.atBeat * beat);
    return loop;
}

} // namespace sd
