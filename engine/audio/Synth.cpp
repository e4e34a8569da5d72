/*
 * Creates mono sample buffers with tone and noise, reworks them in place with filters, envelopes
 * and loop tools, and adds them together with mix or mixWrapped. Values that move over time arrive
 * as Curve functions, read once a sample, or once in 16 samples by the filters. Oscillator phase
 * and filter memory start from zero in each call, so a sound has to be processed as one whole
 * buffer, not in chunks.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sd::synth {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

double secondsAt(std::size_t index) { return double(index) / sampleRate; }

// The PolyBLEP correction that rounds off a wave's jump at phase 0 (phase and step in cycles).
double blep(double phase, double step) {
    // Just after the jump the correction climbs from -1 to 0. At phase 0 a raw saw of -1 minus -1
    // gives 0, the middle of the jump.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    // Just before the wrap it climbs from 0 to 1, pulling the saw's top down towards the same
    // middle.
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double waveAt(Wave wave, double phase, double step) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(twoPi * phase);
    case Wave::Triangle:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back; there is no jump, so no correction
        // is needed.
        return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Saw:
        return 2 * phase - 1 - blep(phase, step);
    case Wave::Square: {
        // The square also falls at phase 0.5. Shifting by half a cycle puts that edge at phase 0,
        // where blep expects a jump.
        double half = std::fmod(phase + 0.5, 1.0);
        return (phase < 0.5 ? 1 : -1) + blep(phase, step) - blep(half, step);
    }
    }
    return 0;
}

enum class FilterKind { LowPass, HighPass, BandPass };

// RBJ cookbook biquad; coefficients follow a moving frequency every few samples.
void biquad(Signal& signal, FilterKind kind, const Curve& frequency, double q) {
    // Saves a sine and cosine per sample; 16 samples are about 0.36 ms. Sample 0 always retunes,
    // so the zero coefficients are not used.
    constexpr std::size_t retuneEvery = 16;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (i % retuneEvery == 0) {
            // The upper limit is 19845 Hz, kept below half the sample rate, where the filter
            // formulas break down.
            double f = std::clamp(frequency(secondsAt(i)), 10.0, 0.45 * sampleRate);
            double w = twoPi * f / sampleRate;
            // A higher q narrows the filter and makes it resonate; it must be above zero because
            // it divides here.
            double cosW = std::cos(w), alpha = std::sin(w) / (2 * q);
            double a0 = 1 + alpha;
            switch (kind) {
            case FilterKind::LowPass:
                b0 = b2 = (1 - cosW) / 2 / a0;
                b1 = (1 - cosW) / a0;
                break;
            case FilterKind::HighPass:
                b0 = b2 = (1 + cosW) / 2 / a0;
                b1 = -(1 + cosW) / a0;
                break;
            case FilterKind::BandPass:
                b0 = alpha / a0;
                b1 = 0;
                b2 = -alpha / a0;
                break;
            }
            a1 = -2 * cosW / a0;
            a2 = (1 - alpha) / a0;
        }
        double x = signal[i];
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The history holds the unfiltered inputs, which is needed because signal[i] is
        // overwritten below.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        signal[i] = float(y);
    }
}

} // namespace

// Rounds to the nearest sample, so 0.08 s gives 3528; negative times become 0.
std::size_t samplesFor(double seconds) {
    return std::size_t(std::lround(std::max(0.0, seconds) * sampleRate));
}

// Equal times give equal ratios: halfway from 120 to 50 is about 77.5, not 85. Both ends must be
// non-zero with the same sign, and seconds must not be 0.
Curve glide(double from, double to, double seconds) {
    return [=](double t) { return from * std::pow(to / from, std::clamp(t / seconds, 0.0, 1.0)); };
}

// The decay does not reach zero by itself; after five time constants it is still about 0.7%, so
// the buffer length decides where it is cut.
Curve percussive(double attack, double decay) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

Curve sustained(double attack, double releaseAt, double release) {
    return [=](double t) {
        if (t < attack) return t / attack;
        if (t < releaseAt) return 1.0;
        // k runs from 0 to 1 over the release and then holds, giving half a cosine: 1, 0.5 midway,
        // then 0 for the rest of the signal.
        double k = std::min((t - releaseAt) / release, 1.0);
        return 0.5 * (1 + std::cos(std::numbers::pi * k));
    };
}

// Keeps the top 24 of the engine's 32 bits, which makes unit run from 0 to just under 1.
float Noise::uniform(float low, float high) {
    // Built from the raw engine output: standard distributions differ between library implementations.
    double unit = double(engine_() >> 8) / double(1u << 24);
    return float(low + (high - low) * unit);
}

Signal tone(Wave wave, double seconds, const Curve& frequency) {
    Signal out(samplesFor(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double step = std::clamp(frequency(secondsAt(i)) / sampleRate, 0.0, 0.5);
        out[i] = float(waveAt(wave, phase, std::max(step, 1e-9)));
        // Adding up steps, rather than multiplying time by frequency, keeps the wave continuous
        // while the pitch moves.
        phase += step;
        phase -= std::floor(phase);
    }
    return out;
}

Signal noise(double seconds, std::uint32_t seed) {
    Noise source(seed);
    Signal out(samplesFor(seconds));
    for (float& s : out)
        s = source.next();
    return out;
}

void lowPass(Signal& signal, const Curve& cutoff, double q) {
    biquad(signal, FilterKind::LowPass, cutoff, q);
}
void highPass(Signal& signal, const Curve& cutoff, double q) {
    biquad(signal, FilterKind::HighPass, cutoff, q);
}
void bandPass(Signal& signal, const Curve& centre, double q) {
    biquad(signal, FilterKind::BandPass, centre, q);
}

void shape(Signal& signal, const Curve& gain) {
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = float(signal[i] * gain(secondsAt(i)));
}

// Unlike mixWrapped, this may lengthen the target, so a short base can take on longer parts.
void mix(Signal& into, const Signal& part, double gain, double atSeconds) {
    std::size_t start = samplesFor(atSeconds);
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.f);
    for (std::size_t i = 0; i < part.size(); ++i)
        into[start + i] += float(part[i] * gain);
}

void mixWrapped(Signal& loop, const Signal& part, double gain, double atSeconds) {
    // An empty loop would make the remainder below divide by zero.
    if (loop.empty()) return;
    std::size_t start = samplesFor(atSeconds);
    for (std::size_t i = 0; i < part.size(); ++i)
        loop[(start + i) % loop.size()] += float(part[i] * gain);
}

void normalise(Signal& signal, double peak) {
    float loudest = 0;
    for (float s : signal)
        loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale from and is left as it is.
    if (loudest <= 0) return;
    shape(signal, peak / loudest);
}

void fadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    // Fades longer than the signal are cut to its length. If the two overlap, both gains apply to
    // the shared samples.
    std::size_t in = std::min(samplesFor(fadeIn), signal.size());
    std::size_t out = std::min(samplesFor(fadeOut), signal.size());
    for (std::size_t i = 0; i < in; ++i)
        signal[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i)
        signal[signal.size() - 1 - i] *= float(i) / float(out);
}

void closeLoop(Signal& signal, double overlap) {
    std::size_t tail = samplesFor(overlap);
    // The tail may be at most half the signal; otherwise, or with no overlap, nothing changes.
    if (tail == 0 || tail * 2 > signal.size()) return;
    std::size_t length = signal.size() - tail;
    for (std::size_t i = 0; i < tail; ++i) {
        float in = float(i) / float(tail);
        // At i = 0 this is purely signal[length], the sample that followed the new last one, so
        // the jump back to the start carries on unbroken. A 10 s signal with 1 s of overlap
        // becomes a 9 s loop.
        signal[i] = signal[i] * in + signal[length + i] * (1 - in);
    }
    signal.resize(length);
}

void startAtZeroCrossing(Signal& loop, double searchSeconds) {
    std::size_t search = std::min(samplesFor(searchSeconds), loop.size());
    std::size_t best = 0;
    // Measures the present seam, last sample against first. If no crossing is quieter, best stays
    // 0 and nothing is rotated.
    float bestLevel = std::abs(loop.empty() ? 0.f : loop[0]) + std::abs(loop.empty() ? 0.f : loop.back());
    for (std::size_t i = 1; i < search; ++i) {
        if ((loop[i - 1] < 0) == (loop[i] < 0)) continue;
        float level = std::abs(loop[i - 1]) + std::abs(loop[i]);
        if (level < bestLevel) {
            bestLevel = level;
            best = i;
        }
    }
    // Rotation keeps the circular order, so the old seam moves inside the loop; it has to be
    // seamless already.
    std::rotate(loop.begin(), loop.begin() + std::ptrdiff_t(best), loop.end());
}

// Note 69 is 440 Hz and 12 notes double it, so middle C, 60, is about 261.6 Hz.
double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

} // namespace sd::synth
