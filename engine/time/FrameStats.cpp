#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace sd {
namespace {

constexpr double windowSeconds = 1.0; // seconds
constexpr double slack = 1e-4;        // float frame times add up a hair over a second

struct FrameWindow {
    std::deque<float> frames; // durations, oldest first, summing to at most `windowSeconds`
    double total = 0;
    bool shown = false;
};

FrameWindow& frames() {
    static FrameWindow s;
    return s;
}

} // namespace

void FrameStats::record(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    FrameWindow& s = frames();
    s.frames.push_back(seconds);
    s.total += seconds;
    while (s.frames.size() > 1 && s.total > windowSeconds + slack) {
        s.total -= s.frames.front();
        s.frames.pop_front();
    }
}

int FrameStats::fps() { return int(frames().frames.size()); }

float FrameStats::frameTimeP99Ms() {
    const auto& recorded = frames().frames;
    if (recorded.empty()) return 0;
    std::vector<float> sorted(recorded.begin(), recorded.end());
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest duration that at least 99 % of the frames do not exceed.
    std::size_t rank = std::size_t(std::ceil(0.99 * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1] * 1000.f;
}

void FrameStats::setShown(bool shown) { frames().shown = shown; }
bool FrameStats::shown() { return frames().shown; }

void FrameStats::reset() { frames() = FrameWindow{}; }

} // namespace sd
