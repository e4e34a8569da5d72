#include "game/replay/ReplayRecording.h"

#include <algorithm>
#include <limits>

namespace sd {
namespace {

template <typename T> std::size_t held(const std::vector<T>& v) { return v.capacity() * sizeof(T); }

// What `count` more pushes add to a list (ReplayRecording::push doubles a full one).
template <typename T> std::size_t growthOf(const std::vector<T>& v, std::size_t count = 1) {
    std::size_t capacity = v.capacity();
    while (capacity < v.size() + count)
        capacity = std::max<std::size_t>(capacity * 2, 8);
    return (capacity - v.capacity()) * sizeof(T);
}

// Gives a list's memory back (assigning {} would keep its capacity).
template <typename T> void release(std::vector<T>& v) { std::vector<T>().swap(v); }

// What one step may add for sprites that appear in it (their new tracks), beyond the known growth, and how
// many such sprites the logs make room for.
constexpr std::size_t newSpritesAllowance = 256 * 1024;
constexpr std::size_t newSpritesPerStep = 1024;

// Strings hold their characters outside the object beyond the small-string buffer.
std::size_t held(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

} // namespace

ReplayRecording::ReplayRecording(std::size_t budget) : budget_(budget) {
    if (held(spareSampleLog_) + held(spareStyleLog_) + held(spareParticles_) <= budget_ / 8) {
        sampleLog_.swap(spareSampleLog_);
        styleLog_.swap(spareStyleLog_);
        particles_.swap(spareParticles_);
    }
    release(spareSampleLog_);
    release(spareStyleLog_);
    release(spareParticles_);
}

bool ReplayRecording::beginStep(float time, ReplayCameraSample camera) {
    if (finished_ || truncated_) return false;
    if (!fits(nextStepGrowth())) return false;
    push(stepTimes_, std::max(time, stepTimes_.empty() ? 0.f : stepTimes_.back()));
    push(cameras_, camera);
    push(stepSamples_, std::uint32_t(sampleLog_.size()));
    inStep_ = true;
    return true;
}

std::size_t ReplayRecording::nextStepGrowth() const {
    // Every sprite on screen may log a sample and a style, each new sprite too, and every full list double.
    const std::size_t entries = openTracks_ + newSpritesPerStep;
    const std::size_t logs = growthOf(sampleLog_, entries) + growthOf(styleLog_, entries);
    // What the logs grow by is needed again as room to sort them.
    return growthOf(stepTimes_) + growthOf(cameras_) + growthOf(stepSamples_) + growthOf(tracks_) +
           growthOf(open_) + newSpritesAllowance + 2 * logs;
}

std::size_t ReplayRecording::bytesWhileFinishing() const {
    // The sorted tracks and the logs at once (the tracks take no more than the logs), then the particles
    // and their fitted copy.
    return bytes() + std::max(held(sampleLog_) + held(styleLog_), held(particles_));
}

bool ReplayRecording::fits(std::size_t growth) {
    if (bytesWhileFinishing() + growth <= budget_) return true;
    truncated_ = true;
    return false;
}

ReplayRecording::Track ReplayRecording::openTrack(const ReplaySpriteLook& look,
                                                  const ReplaySpriteState& state) {
    if (!inStep_) return noTrack;
    push(tracks_, ReplaySpriteTrack{look, {}, {}});
    push(open_, std::uint8_t(1));
    ++openTracks_;
    stringBytes_ += held(tracks_.back().look.sprite);
    const Track track = Track(tracks_.size() - 1);
    sample(track, state.center, state.turn);
    style(track, state.size, state.color);
    return track;
}

void ReplayRecording::hide(Track track) {
    if (!isOpen(track)) return;
    push(sampleLog_, LoggedSample{track, 0, {}, {0, 1}});
    open_[track] = 0;
    --openTracks_;
}

std::uint32_t ReplayRecording::addParticleLook(const ReplayParticleLook& look) {
    particleLooks_.push_back(look);
    stringBytes_ += held(particleLooks_.back().settings.sprite) +
                    held(particleLooks_.back().settings.colors) + held(particleLooks_.back().settings.bursts);
    return std::uint32_t(particleLooks_.size() - 1);
}

void ReplayRecording::particles(std::span<const ReplayParticle> born) {
    if (born.empty() || stepTimes_.empty() || finished_ || truncated_) return;
    // A push into spare capacity holds no more memory: only growth needs the budget's word.
    const std::size_t growth = growthOf(particles_, born.size());
    if (growth > 0 && !fits(growth)) return;
    // Emission order is time order; a late call stays in order by taking the latest time.
    float latest = particles_.empty() ? std::numeric_limits<float>::lowest() : particles_.back().time;
    for (const ReplayParticle& particle : born) {
        ReplayParticle& recorded = append(particles_);
        recorded = particle;
        recorded.time = latest = std::max(particle.time, latest);
        longestLife_ = std::max(longestLife_, particle.lifetime);
    }
}

void ReplayRecording::sound(float time, std::string clip, float volume, float pitch) {
    if (stepTimes_.empty() || finished_ || truncated_ || !fits(growthOf(sounds_) + clip.size())) return;
    time = std::max(time, sounds_.empty() ? 0.f : sounds_.back().time);
    push(sounds_, ReplaySound{time, std::move(clip), volume, pitch});
    stringBytes_ += held(sounds_.back().clip);
}

void ReplayRecording::scoreEvent(float time, SCORE_TYPE type, long long amount) {
    if (stepTimes_.empty() || finished_ || truncated_ || !fits(growthOf(scoreEvents_))) return;
    time = std::max(time, scoreEvents_.empty() ? 0.f : scoreEvents_.back().time);
    push(scoreEvents_, ReplayScoreEvent{time, std::uint32_t(stepTimes_.size() - 1), type, amount});
}

void ReplayRecording::sortIntoTracks() {
    std::vector<std::uint32_t> samples(tracks_.size()), styles(tracks_.size());
    for (const LoggedSample& logged : sampleLog_)
        ++samples[logged.track];
    for (const LoggedStyle& logged : styleLog_)
        ++styles[logged.track];
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        tracks_[t].samples.reserve(samples[t]);
        tracks_[t].styles.reserve(styles[t]);
    }
    // The logs are in step order, so every track's lists come out in ascending steps.
    for (std::size_t step = 0; step < stepSamples_.size(); ++step) {
        const std::size_t end = step + 1 < stepSamples_.size() ? stepSamples_[step + 1] : sampleLog_.size();
        for (std::size_t i = stepSamples_[step]; i < end; ++i) {
            const LoggedSample& logged = sampleLog_[i];
            ReplaySpriteSample sample;
            sample.step = std::uint32_t(step);
            sample.visible = logged.visible;
            sample.center = logged.center;
            sample.turn = logged.turn;
            tracks_[logged.track].samples.push_back(sample);
        }
    }
    for (const LoggedStyle& logged : styleLog_)
        tracks_[logged.track].styles.push_back(logged.style);
    sampleLog_.clear();
    styleLog_.clear();
    release(stepSamples_);
    release(open_);
    openTracks_ = 0;
    sampleBytes_ = 0;
    for (const ReplaySpriteTrack& t : tracks_)
        sampleBytes_ += held(t.samples) + held(t.styles);
}

void ReplayRecording::finish() {
    if (finished_) return;
    endStep();
    finished_ = true;
    sortIntoTracks();
    const bool spare = held(sampleLog_) + held(styleLog_) + held(particles_) <= budget_ / 8;
    if (spare) {
        spareSampleLog_.swap(sampleLog_);
        spareStyleLog_.swap(styleLog_);
    }
    release(sampleLog_);
    release(styleLog_);
    stepTimes_.shrink_to_fit();
    cameras_.shrink_to_fit();
    tracks_.shrink_to_fit();
    // The particles go to a list of their size, as shrinking would do, and the grown list is spare.
    std::vector<ReplayParticle> grown(particles_.begin(), particles_.end());
    particles_.swap(grown);
    grown.clear();
    if (spare) spareParticles_.swap(grown);
    sounds_.shrink_to_fit();
    scoreEvents_.shrink_to_fit();
}

int ReplayRecording::stepAt(float time) const {
    auto it = std::upper_bound(stepTimes_.begin(), stepTimes_.end(), time);
    return it == stepTimes_.begin() ? 0 : int(it - stepTimes_.begin()) - 1;
}

float ReplayRecording::fractionToNext(int step, float time) const {
    if (step < 0 || step + 1 >= stepCount()) return 0;
    float from = timeOf(step), to = timeOf(step + 1);
    return to > from ? std::clamp((time - from) / (to - from), 0.f, 1.f) : 0.f;
}

std::size_t ReplayRecording::bytes() const {
    std::size_t total = sizeof(*this) + held(stepTimes_) + held(cameras_) + held(tracks_) + sampleBytes_ +
                        held(sampleLog_) + held(styleLog_) + held(stepSamples_) + held(open_) +
                        held(particleLooks_) + held(particles_) + held(sounds_) + held(scoreEvents_);
    return total + stringBytes_;
}

} // namespace sd
