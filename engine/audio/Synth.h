#pragma once

// Building blocks for sounds made in code: oscillators, seeded noise, filters, envelopes and mixing.
// Signals are mono floats at `sampleRate`; times are seconds from the start of the signal.

#include <cstdint>
#include <functional>
#include <random>
#include <type_traits>
#include <vector>

namespace sd::synth {

constexpr int sampleRate = 44100;

using Signal = std::vector<float>;

std::size_t samplesFor(double seconds);

// A value that may change over time (a frequency in Hz, a gain): a constant or a function of seconds.
class Curve {
public:
    Curve(double constant) : f_([constant](double) { return constant; }) {}
    template <typename F>
    requires std::is_invocable_r_v<double, F, double> Curve(F f) : f_(std::move(f)) {}
    double operator()(double seconds) const { return f_(seconds); }

private:
    std::function<double(double)> f_;
};

// Exponential sweep from `from` to `to` over `seconds`, then holding `to`.
Curve glide(double from, double to, double seconds);
// Linear ramp up over `attack`, then exponential decay with time constant `decay`.
Curve percussive(double attack, double decay);
// Linear rise over `attack`, full level until `releaseAt`, then a smooth fall to silence over `release`.
Curve sustained(double attack, double releaseAt, double release);

// White noise in [-1, 1] from a local generator, so a seed gives the same samples on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : engine_(seed) {}
    float next() { return uniform(-1.f, 1.f); }
    float uniform(float low, float high);

private:
    std::mt19937 engine_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// Saw and square are band-limited (PolyBLEP), so sweeps stay free of aliasing hiss.
Signal tone(Wave wave, double seconds, const Curve& frequency);
Signal noise(double seconds, std::uint32_t seed);

// Resonant two-pole filters; the cutoff or centre may move over time.
void lowPass(Signal& signal, const Curve& cutoff, double q = 0.707);
void highPass(Signal& signal, const Curve& cutoff, double q = 0.707);
void bandPass(Signal& signal, const Curve& centre, double q);

// Multiplies every sample by the gain curve.
void shape(Signal& signal, const Curve& gain);
// Adds `part` × gain starting at `atSeconds`, growing `into` when the part runs past its end.
void mix(Signal& into, const Signal& part, double gain = 1, double atSeconds = 0);
// Like mix, but what runs past the end comes round to the start: the signal is one period of a loop.
void mixWrapped(Signal& loop, const Signal& part, double gain, double atSeconds);

void normalise(Signal& signal, double peak);
// Short fades at both ends so a one-shot starts and stops without a click.
void fadeEdges(Signal& signal, double fadeIn, double fadeOut);
// Turns a signal rendered `overlap` seconds longer than its loop into a seamless loop: the extra tail is
// cross-faded over the head, which also hides the filters settling at the start.
void closeLoop(Signal& signal, double overlap);
// Rotates a loop so it starts at the quietest zero crossing within `searchSeconds` of its start.
void startAtZeroCrossing(Signal& loop, double searchSeconds);

double midiToHz(int note);

} // namespace sd::synth
