#include "game/replay/ReplayRecording.h"

#include <algorithm>

namespace sd {
namespace {

template <typename T> std::size_t held(const std::vector<T>& v) { return v.capacity() * sizeof(T); }

// Lists grow by doubling, done here so the growth is known in advance.
template <typename T> std::size_t growthOfNextPush(const std::vector<T>& v) {
    return v.size() < v.capacity() ? 0 : std::max<std::size_t>(v.capacity(), 8) * sizeof(T);
}

template <typename T> void push(std::vector<T>& v, T value) {
    if (v.size() == v.capacity()) v.reserve(std::max<std::size_t>(v.capacity() * 2, 8));
    v.push_back(std::move(value));
}

// What one step may add for sprites that appear in it (their new tracks), beyond the known growth.
constexpr std::size_t newSpritesAllowance = 256 * 1024;

// Strings hold their characters outside the object beyond the small-string buffer.
std::size_t held(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

} // namespace

bool ReplayRecording::beginStep(float time, ReplayCameraSample camera) {
    if (finished_ || truncated_) return false;
    if (!fits(nextStepGrowth())) return false;
    push(stepTimes_, std::max(time, stepTimes_.empty() ? 0.f : stepTimes_.back()));
    push(cameras_, camera);
    inStep_ = true;
    return true;
}

std::size_t ReplayRecording::nextStepGrowth() const {
    // Every sprite on screen may add a sample, and every full list double.
    return growthOfNextPush(stepTimes_) + growthOfNextPush(cameras_) + growthOfNextPush(tracks_) +
           growthOfNextPush(latest_) + newSpritesAllowance + openTracksGrowth_;
}

bool ReplayRecording::fits(std::size_t growth) {
    if (bytes() + growth <= budget_) return true;
    truncated_ = true;
    return false;
}

template <typename T> void ReplayRecording::append(std::vector<T>& list, const T& value) {
    if (list.size() == list.capacity()) {
        // Full: it doubles now, as the step's estimate allowed.
        openTracksGrowth_ -= growthOfNextPush(list);
        std::size_t before = held(list);
        list.reserve(std::max<std::size_t>(list.capacity() * 2, 8));
        sampleBytes_ += held(list) - before;
    }
    list.push_back(value);
    openTracksGrowth_ += growthOfNextPush(list); // nothing unless it is full again
}

void ReplayRecording::appendSample(Track track, Vector2 center, Vector2 turn) {
    ReplaySpriteSample sample;
    sample.step = currentStep();
    sample.center = center;
    sample.turn = turn;
    append(tracks_[track].samples, sample);
}

void ReplayRecording::appendStyle(Track track, Vector2 size, Rgba color) {
    append(tracks_[track].styles, ReplaySpriteStyle{currentStep(), size, color});
}

ReplayRecording::Track ReplayRecording::openTrack(const ReplaySpriteLook& look,
                                                  const ReplaySpriteState& state) {
    if (!inStep_) return noTrack;
    push(tracks_, ReplaySpriteTrack{look, {}, {}});
    push(latest_, Latest{state, true});
    stringBytes_ += held(tracks_.back().look.sprite);
    const Track track = Track(tracks_.size() - 1);
    openTracksGrowth_ += growthOfNextPush(tracks_[track].samples) + growthOfNextPush(tracks_[track].styles);
    appendSample(track, state.center, state.turn);
    appendStyle(track, state.size, state.color);
    return track;
}

void ReplayRecording::sprite(Track track, const ReplaySpriteState& state) {
    if (!isOpen(track)) return;
    ReplaySpriteState& last = latest_[track].state;
    if (state.center != last.center || state.turn != last.turn) appendSample(track, state.center, state.turn);
    if (state.size != last.size || state.color != last.color) appendStyle(track, state.size, state.color);
    last = state;
}

void ReplayRecording::hide(Track track) {
    if (!isOpen(track)) return;
    ReplaySpriteSample hidden;
    hidden.step = currentStep();
    hidden.visible = false;
    ReplaySpriteTrack& t = tracks_[track];
    append(t.samples, hidden);
    openTracksGrowth_ -= growthOfNextPush(t.samples) + growthOfNextPush(t.styles);
    latest_[track].open = false;
}

int ReplayRecording::findParticleLook(std::uint64_t systemId) const {
    auto it = particleLookIndex_.find(systemId);
    return it == particleLookIndex_.end() ? -1 : int(it->second);
}

std::uint32_t ReplayRecording::addParticleLook(std::uint64_t systemId, const ReplayParticleLook& look) {
    particleLookIndex_.emplace(systemId, std::uint32_t(particleLooks_.size()));
    particleLooks_.push_back(look);
    stringBytes_ += held(particleLooks_.back().settings.sprite) +
                    held(particleLooks_.back().settings.colors) + held(particleLooks_.back().settings.bursts);
    return std::uint32_t(particleLooks_.size() - 1);
}

void ReplayRecording::particle(const ReplayParticle& particle) {
    // A push into spare capacity holds no more memory: only growth needs the budget's word.
    const std::size_t growth = growthOfNextPush(particles_);
    if (stepTimes_.empty() || finished_ || truncated_ || (growth > 0 && !fits(growth))) return;
    push(particles_, particle);
    // Emission order is time order; a late call stays in order by taking the latest time.
    if (particles_.size() > 1)
        particles_.back().time = std::max(particle.time, particles_[particles_.size() - 2].time);
    longestLife_ = std::max(longestLife_, particle.lifetime);
}

void ReplayRecording::sound(float time, std::string clip, float volume, float pitch) {
    if (stepTimes_.empty() || finished_ || truncated_ || !fits(growthOfNextPush(sounds_) + clip.size()))
        return;
    time = std::max(time, sounds_.empty() ? 0.f : sounds_.back().time);
    push(sounds_, ReplaySound{time, std::move(clip), volume, pitch});
    stringBytes_ += held(sounds_.back().clip);
}

void ReplayRecording::scoreEvent(float time, SCORE_TYPE type, long long amount) {
    if (stepTimes_.empty() || finished_ || truncated_ || !fits(growthOfNextPush(scoreEvents_))) return;
    time = std::max(time, scoreEvents_.empty() ? 0.f : scoreEvents_.back().time);
    push(scoreEvents_, ReplayScoreEvent{time, std::uint32_t(stepTimes_.size() - 1), type, amount});
}

void ReplayRecording::finish() {
    if (finished_) return;
    endStep();
    finished_ = true;
    openTracksGrowth_ = 0;
    latest_ = {};
    sampleBytes_ = 0;
    for (ReplaySpriteTrack& t : tracks_) {
        t.samples.shrink_to_fit();
        t.styles.shrink_to_fit();
        sampleBytes_ += held(t.samples) + held(t.styles);
    }
    stepTimes_.shrink_to_fit();
    cameras_.shrink_to_fit();
    tracks_.shrink_to_fit();
    particles_.shrink_to_fit();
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
    std::size_t total = sizeof(*this) + held(stepTimes_) + held(cameras_) + held(tracks_) + held(latest_) +
                        sampleBytes_ + held(particleLooks_) + held(particles_) + held(sounds_) +
                        held(scoreEvents_);
    total += stringBytes_;
    // The index of particle looks: a node and a bucket per particle system.
    total += particleLookIndex_.size() * (sizeof(std::uint64_t) + sizeof(std::uint32_t) + 2 * sizeof(void*)) +
             particleLookIndex_.bucket_count() * sizeof(void*);
    return total;
}

} // namespace sd
