/*
 * Measures a run from the start of the process to the end of its last frame and turns the figures
 * into JSON. Each frame is enclosed by frameBegin() and frameEnd(); the first one closes the
 * start-up time and is kept apart, and the later ones feed the list and the totals. summary()
 * derives its figures from that state without changing it, so it can be called during a run as
 * well as by write() at the end.
 */
#include "app/lib/RunTiming.h"

#include "engine/platform/FileIo.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace sd {
namespace {

// This clock counts from boot and includes time spent suspended, the same base as the kernel's
// process start time, so the two can be subtracted.
double bootSeconds() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat: the start time in clock ticks after boot. The command name (field 2) is in
// parentheses and may hold spaces, so fields are counted from its closing one.
std::optional<double> processStartBootSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The last parenthesis is searched for because the command name may contain one itself.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The first word after the name is field 3, so counting starts there. With 100 ticks per
    // second, a field of 12345 gives 123.45 seconds.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return double(std::stoull(field)) / double(sysconf(_SC_CLK_TCK));
    return std::nullopt;
}

// Takes the list by value, so sorting leaves the caller's frames in the order they ran.
double percentile(std::vector<float> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, as the frame-rate display counts it.
    auto rank = std::size_t(std::ceil(fraction * double(values.size())));
    // For 200 values and 0.99 the rank is 198, which is index 197. The clamp keeps a rank of 0
    // from reaching before the first element.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace

double RunTiming::secondsSinceProcessStart() {
    // Both starts are fixed at the first call, and later calls reuse them.
    static const double fallbackStart = bootSeconds();
    static const std::optional<double> start = processStartBootSeconds();
    return bootSeconds() - start.value_or(fallbackStart);
}

void RunTiming::frameBegin() { frameStart_ = Clock::now(); }

void RunTiming::frameEnd(double clockSeconds) {
    Clock::time_point now = Clock::now();
    float ms = std::chrono::duration<float, std::milli>(now - frameStart_).count();
    // The first frame also carries loading work, so it stays out of the mean and the percentiles.
    if (!started_) {
        started_ = true;
        startupSeconds_ = secondsSinceProcessStart();
        firstFrameMs_ = ms;
        firstFrameEnd_ = now;
    } else {
        frameMs_.push_back(ms);
        clockAfterFirst_ += clockSeconds;
    }
    lastFrameEnd_ = now;
}

Json RunTiming::summary() const {
    // Counting from the end of the first frame makes wall time and game time cover the same
    // frames. Sixty frames of 1/60 s finished in 0.25 s give a ratio of 4.
    double wall = started_ ? std::chrono::duration<double>(lastFrameEnd_ - firstFrameEnd_).count() : 0;
    double sum = 0;
    for (float ms : frameMs_)
        sum += ms;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Json{
        {"frames", frameMs_.size() + (started_ ? 1 : 0)},
        {"startupSeconds", startupSeconds_},
        {"firstFrameMs", firstFrameMs_},
        {"clockSecondsAfterFirstFrame", clockAfterFirst_},
        {"wallSecondsAfterFirstFrame", wall},
        {"clockPerWallSecond", wall > 0 ? clockAfterFirst_ / wall : 0},
        {"frameMs",
         {{"mean", frameMs_.empty() ? 0 : sum / double(frameMs_.size())},
          {"p99", percentile(frameMs_, 0.99)},
          {"max", percentile(frameMs_, 1.0)}}},
        {"peakRssMB", double(usage.ru_maxrss) / 1024},
        {"frameMsList", frameMs_},
    };
}

bool RunTiming::write(const std::string& file) const {
    return writeFileAtomically(file, summary().dump(2) + "\n");
}

} // namespace sd
