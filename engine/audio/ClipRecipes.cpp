/*
 * Builds every built-in sound from the same few parts: tones and noise are filtered, shaped by an
 * envelope and mixed into one signal. Gains matter only relative to each other, because AudioClips
 * normalises the result to the recipe's peak afterwards. Looping sounds render a little extra and
 * end with closeLoop. The table at the end ties each name to its function, and fixed seeds keep
 * the noise repeatable.
 */
#include "engine/audio/ClipRecipes.h"

#include "engine/audio/MenuMusic.h"

#include <cmath>
#include <numbers>

namespace sd {

using namespace synth;

namespace {

// A decaying tone: the body of thuds, booms and pings.
Signal strike(Wave wave, double seconds, const Curve& frequency, double attack, double decay) {
    Signal s = tone(wave, seconds, frequency);
    shape(s, percussive(attack, decay));
    return s;
}

// A decaying burst of filtered noise.
Signal burst(double seconds, std::uint32_t seed, double attack, double decay) {
    Signal s = noise(seconds, seed);
    shape(s, percussive(attack, decay));
    return s;
}

// A voice: a buzzing source at `pitch` shaped by three formant resonances, plus a little breath.
Signal voice(double seconds, const Curve& pitch, const Curve& f1, const Curve& f2, double f3,
             std::uint32_t seed) {
    // A saw wave is rich in harmonics, which gives the resonances something to pick out.
    Signal source = tone(Wave::Saw, seconds, pitch);
    Signal out(source.size(), 0.f);
    Signal band = source;
    bandPass(band, f1, 6);
    mix(out, band, 1.0);
    // Each band starts from a new copy of the source, so the three filters work side by side;
    // chained, they would leave almost nothing.
    band = source;
    bandPass(band, f2, 8);
    mix(out, band, 0.6);
    band = source;
    bandPass(band, f3, 10);
    mix(out, band, 0.3);
    Signal breath = noise(seconds, seed);
    bandPass(breath, f2, 2);
    mix(out, breath, 0.08);
    return out;
}

Signal hit() {
    Signal s = strike(Wave::Sine, 0.3, glide(160, 55, 0.15), 0.002, 0.06);
    // A short, dulled noise burst adds the contact to the falling low tone.
    Signal slap = burst(0.1, 11, 0.001, 0.018);
    lowPass(slap, 2000);
    mix(s, slap, 0.6);
    return s;
}

Signal boneCrack() {
    // One generator feeds the whole loop, so adding or reordering a draw changes every later snap.
    Noise random(23);
    Signal s(samplesFor(0.4), 0.f);
    double at = 0;
    // Gains fall from 1.0 to 0.4 in steps of 0.15. The four gaps before the last snap add up to at
    // most 0.1 s, so it ends by 0.14 s, well inside the 0.4 s signal.
    for (int i = 0; i < 5; ++i) {
        Signal snap = burst(0.04, 100 + i, 0.0005, random.uniform(0.004f, 0.01f));
        bandPass(snap, random.uniform(1800, 3500), 1.5);
        mix(s, snap, 1.0 - 0.15 * i, at);
        at += random.uniform(0.006f, 0.025f);
    }
    Signal wood = burst(0.2, 29, 0.001, 0.04);
    bandPass(wood, 700, 10);
    mix(s, wood, 1.2);
    mix(s, strike(Wave::Sine, 0.15, glide(110, 70, 0.1), 0.001, 0.03), 0.5);
    return s;
}

Signal scream() {
    constexpr double length = 1.5;
    Noise jitter(31);
    std::vector<double> wobble(64);
    for (double& w : wobble)
        w = jitter.uniform(-1, 1);
    // The table is captured by value, so the curve does not depend on the local vector.
    Curve pitch = [wobble](double t) {
        // Rises from 520 to 700 Hz in 0.25 s, holds until 1.15 s, then falls to 700 - 280 = 420 Hz
        // at 1.5 s.
        double base = t < 0.25 ? 520 + 180 * t / 0.25 : (t < 1.15 ? 700 : 700 - 280 * (t - 1.15) / 0.35);
        double vibrato = 1 + 0.04 * std::sin(2 * std::numbers::pi * 5.5 * t);
        // Steps to a new random value 40 times a second, moving the pitch by up to 1%. 1.5 s uses
        // 60 of the 64 values, so the pattern does not repeat.
        return base * vibrato * (1 + 0.01 * wobble[std::size_t(t * 40) % wobble.size()]);
    };
    Signal s = voice(length, pitch, 850, 1250, 2800, 37);
    shape(s, sustained(0.06, length - 0.4, 0.38));
    return s;
}

Signal ouch() {
    constexpr double length = 0.5;
    Curve pitch = [](double t) {
        // Both parts meet at 360 Hz: 330 + 375 x 0.08 = 360, and from there the pitch falls by
        // equal ratios to 220 Hz at 0.5 s.
        return t < 0.08 ? 330 + 375 * t : 360 * std::pow(220.0 / 360, (t - 0.08) / 0.42);
    };
    // The first two resonances slide down with time, which changes the vowel as the pitch drops.
    Signal s = voice(length, pitch, glide(750, 380, 0.35), glide(1200, 700, 0.35), 2500, 41);
    shape(s, sustained(0.02, 0.3, 0.18));
    return s;
}

// Loops below render `overlap` seconds past their period for closeLoop; their tones use whole numbers of
// cycles per second so they repeat exactly once a second.
constexpr double overlap = 0.1;

Signal engineLoop() {
    constexpr double length = 1.0 + overlap;
    constexpr int firingsPerSecond = 30;
    Noise random(43);
    std::vector<double> firing(firingsPerSecond);
    for (double& f : firing)
        f = random.uniform(0.7f, 1.0f);
    Signal s = tone(Wave::Saw, length, firingsPerSecond);
    // Gives each of the 30 firings its own loudness. The modulo makes the overlap repeat the
    // start: at 1.05 s the index is 31, which wraps to 1.
    shape(s, [firing](double t) { return firing[std::size_t(t * firingsPerSecond) % firing.size()]; });
    lowPass(s, 420, 1.2);
    mix(s, tone(Wave::Sine, length, 2 * firingsPerSecond), 0.35);
    Signal rumble = noise(length, 47);
    lowPass(rumble, 250);
    mix(s, rumble, 0.5);
    // Comes last, when all layers are mixed at full length; the noise has no period of its own and
    // needs the overlap to join up.
    closeLoop(s, overlap);
    return s;
}

Signal crash() {
    Signal s = burst(1.3, 53, 0.002, 0.3);
    lowPass(s, glide(7000, 1200, 1.0));
    // Each row is frequency, gain and decay. The frequencies are not whole multiples of the first
    // (1187 / 523 is about 2.27), so they ring like metal and not like a musical note.
    const double partials[][3] = {
        {523, 0.3, 0.45}, {1187, 0.25, 0.3}, {1723, 0.2, 0.35}, {2450, 0.15, 0.2}, {3310, 0.1, 0.15}};
    for (const auto& [hz, gain, decay] : partials)
        mix(s, strike(Wave::Sine, 1.3, hz, 0.001, decay), gain);
    mix(s, strike(Wave::Sine, 0.5, glide(90, 45, 0.3), 0.002, 0.12), 0.9);
    Noise random(59);
    // Four small noise bursts land at random between 0.15 and 0.6 s, after the main impact.
    for (int i = 0; i < 4; ++i) {
        Signal debris = burst(0.06, 60 + i, 0.0005, 0.01);
        bandPass(debris, random.uniform(2000, 4000), 2);
        mix(s, debris, random.uniform(0.3f, 0.5f), random.uniform(0.15f, 0.6f));
    }
    return s;
}

Signal explosion() {
    constexpr double length = 2.2;
    Signal s = strike(Wave::Sine, length, glide(80, 28, 0.6), 0.005, 0.35);
    Signal rumble = burst(length, 61, 0.008, 0.55);
    // The cutoff falls as the sound dies, so the rumble gets darker as well as quieter.
    lowPass(rumble, glide(1800, 120, 1.6));
    mix(s, rumble, 2.0);
    Signal crack = burst(0.1, 67, 0.0005, 0.015);
    highPass(crack, 1500);
    mix(s, crack, 0.5);
    return s;
}

Signal saw() {
    constexpr double length = 1.0 + overlap;
    Signal s = tone(Wave::Sine, length, 1500);
    mix(s, tone(Wave::Sine, length, 3000), 0.3);
    // Swings the level between 0.7 and 1.0 forty times a second, a whole number, so it meets
    // itself at the loop point.
    shape(s, [](double t) { return 1 - 0.3 * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * 40 * t)); });
    Signal motor = tone(Wave::Saw, length, 120);
    lowPass(motor, 500);
    mix(s, motor, 0.35);
    Signal hiss = noise(length, 71);
    bandPass(hiss, 5000, 1);
    mix(s, hiss, 0.4);
    closeLoop(s, overlap);
    return s;
}

Signal bounce() {
    Curve pitch = [](double t) {
        // An 11 Hz wobble of up to 35% around 260 Hz dies away with exp(-5t), while the base
        // climbs by 80 Hz a second.
        return 260 * (1 + 0.35 * std::sin(2 * std::numbers::pi * 11 * t) * std::exp(-5 * t)) + 80 * t;
    };
    Signal s = strike(Wave::Sine, 0.6, pitch, 0.003, 0.18);
    mix(s, strike(Wave::Triangle, 0.6, pitch, 0.003, 0.1), 0.2);
    mix(s, strike(Wave::Sine, 0.1, 90, 0.001, 0.03), 0.5);
    return s;
}

Signal shot() {
    Signal s = burst(0.15, 73, 0.0005, 0.03);
    highPass(s, 800);
    mix(s, strike(Wave::Sine, 0.5, glide(140, 45, 0.2), 0.001, 0.12), 0.9);
    // A longer noise layer, its cutoff also falling, trails behind the sharp first burst.
    Signal tail = burst(0.7, 79, 0.002, 0.15);
    lowPass(tail, glide(3000, 400, 0.5));
    mix(s, tail, 0.5);
    return s;
}

Signal click() {
    Signal s = strike(Wave::Sine, 0.06, 2000, 0.0005, 0.006);
    // The lower octave decays more slowly, 0.01 against 0.006, and gives the tick some body.
    mix(s, strike(Wave::Sine, 0.06, 1000, 0.0005, 0.01), 0.5);
    return s;
}

Signal coin() {
    auto note = [](double hz, double seconds, double decay) {
        Signal s = tone(Wave::Square, seconds, hz);
        lowPass(s, 5000);
        mix(s, tone(Wave::Sine, seconds, hz), 0.6);
        shape(s, percussive(0.002, decay));
        // The first note is cut at 0.09 s while still sounding, so its end is faded to avoid a
        // click.
        fadeEdges(s, 0, 0.01);
        return s;
    };
    Signal s = note(midiToHz(83), 0.09, 0.2);
    // The second, higher note enters at 0.08 s, just as the first begins its 0.01 s fade, and ends
    // at 0.55 s.
    mix(s, note(midiToHz(88), 0.47, 0.15), 1.0, 0.08);
    return s;
}

Signal whoosh() {
    constexpr double length = 0.8, peakAt = 0.35;
    Signal s = noise(length, 83);
    bandPass(
        s,
        [](double t) {
            // The band climbs from 300 to 300 x 6 = 1800 Hz at 0.35 s, then falls to 500 Hz at 0.8
            // s; both halves meet at 1800.
            return t < peakAt ? 300 * std::pow(6.0, t / peakAt)
                              : 1800 * std::pow(500.0 / 1800, (t - peakAt) / (length - peakAt));
        },
        2.5);
    shape(s, [](double t) {
        // k runs from 0 to 1 and back, peaking together with the filter. The squared sine rounds
        // the ends and the top: k = 0.5 gives 0.5.
        double k = t < peakAt ? t / peakAt : 1 - (t - peakAt) / (length - peakAt);
        return std::pow(std::sin(0.5 * std::numbers::pi * k), 2);
    });
    return s;
}

} // namespace

const std::vector<ClipRecipe>& clipRecipes() {
    // Static because AudioClips keeps pointers to entries while it works. The peaks set the
    // balance between sounds, from 0.6 for the click to 0.95 for the explosion.
    static const std::vector<ClipRecipe> recipes = {
        {"hit", false, 0.9, hit},
        {"bone-crack", false, 0.9, boneCrack},
        {"scream", false, 0.85, scream},
        {"ouch", false, 0.85, ouch},
        {"engine-loop", true, 0.8, engineLoop},
        {"crash", false, 0.9, crash},
        {"explosion", false, 0.95, explosion},
        {"saw", true, 0.7, saw},
        {"bounce", false, 0.85, bounce},
        {"shot", false, 0.9, shot},
        {"click", false, 0.6, click},
        {"coin", false, 0.7, coin},
        {"whoosh", false, 0.8, whoosh},
        {"menu-music", true, 0.7, menuMusic},
    };
    return recipes;
}

} // namespace sd
