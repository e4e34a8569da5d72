#pragma once

#include "engine/scene/Fields.h"

#include <chrono>
#include <string>
#include <vector>

namespace sd {

// Wall-clock figures of one run, for --timing: how long after the process started its first frame was done,
// how long each later frame took to make (simulation and drawing, not the wait for the next one), how much
// of the game's real-time clock those frames covered per wall second, and the peak resident memory. The
// summary lists every frame's time too, so a stretch of the run (a flight, a screen) can be picked out.
class RunTiming {
public:
    using Clock = std::chrono::steady_clock;

    // Around the work of one frame; `clockSeconds` is what the frame moved the game's real-time clock.
    void frameBegin();
    void frameEnd(double clockSeconds);

    Json summary() const;
    // False when the file cannot be written.
    bool write(const std::string& file) const;

    // Seconds since the process started (from the kernel's record of it), or since the program's first
    // call of this when that cannot be read.
    static double secondsSinceProcessStart();

private:
    Clock::time_point frameStart_;
    bool started_ = false;
    std::vector<float> frameMs_; // after the first
    double startupSeconds_ = 0;
    float firstFrameMs_ = 0;
    Clock::time_point firstFrameEnd_;
    Clock::time_point lastFrameEnd_;
    double clockAfterFirst_ = 0;
};

} // namespace sd
