#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace sd {

// The clocks players live in: the calendar and real seconds since launch. A windowed run follows the
// system; headless runs and tests drive it by hand (`setManual`), so the frame loop, scripts and tests move
// it and daily rewards, real-time countdowns and SDK delays are tested without waiting. Safe to read from
// any thread.
class Clock {
public:
    using WallTime = std::chrono::system_clock::time_point;

    // Calendar time: the system's, or what `setNow` made it, moving on with real seconds.
    static WallTime now();
    // Real seconds since launch (or since `reset`).
    static double realSeconds();

    // Manual: real time moves only through `advance`. Switching keeps the current readings.
    static void setManual(bool manual);
    static bool manual();
    // Manual mode: moves real time (and the calendar with it) forward; negative values are ignored.
    static void advance(double seconds);
    // Sets the calendar to `time` from now on; real seconds are unaffected.
    static void setNow(WallTime time);

    // "YYYY-MM-DD" (local noon, clear of daylight-saving edges) or "YYYY-MM-DDTHH:MM:SS" in local time.
    static std::optional<WallTime> parseLocalTime(std::string_view text);

    // Back to the system's calendar and zero real seconds, keeping the mode.
    static void reset();
};

} // namespace sd
