#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace sd {
namespace {

constexpr double window = 1.0; // seconds
constexpr double slack = 1e-4; // float frame times add up a hair over a second

struct State {
    std::deque<float> frames; // durations, oldest first, summing to at most `window`
    double total = 0;
    bool shown = false;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void FrameStats::record(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    State& s = state();
    s.frames.push_back(seconds);
    s.total += seconds;
    while (s.frames.size() > 1 && s.total > window + slack) {
        s.total -= s.frames.front();
        s.frames.pop_front();
    }
}

int FrameStats::fps() { return int(state().frames.size()); }

float FrameStats::frameTimeP99Ms() {
    const auto& frames = state().frames;
    if (frames.empty()) return 0;
    std::vector<float> sorted(frames.begin(), frames.end());
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest duration that at least 99 % of the frames do not exceed.
    std::size_t rank = std::size_t(std::ceil(0.99 * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1] * 1000.f;
}

void FrameStats::setShown(bool shown) { state().shown = shown; }
bool FrameStats::shown() { return state().shown; }

void FrameStats::reset() { state() = State{}; }

} // namespace sd
