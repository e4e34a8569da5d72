/*
 * Derives both clocks from one mutex-guarded state: real seconds come from the steady clock or
 * from a counter moved by hand, and calendar time is a base point plus those seconds. Methods that
 * touch the state lock it first and get the elapsed time through secondsLocked, so the two clocks
 * advance together. Since elapsed time is not taken from the system clock, a change to the
 * system's time does not shift the readings.
 */
#include "engine/platform/Clock.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace sd {
namespace {

using Steady = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    bool manual = false;
    Steady::time_point start = Steady::now();
    double manualSeconds = 0;
    // Calendar time at zero real seconds.
    Clock::WallTime calendarBase = std::chrono::system_clock::now();
};

State& state() {
    static State s;
    return s;
}

// The caller must hold the mutex. It is not recursive, so calling realSeconds from a method that
// already locked it would deadlock.
double secondsLocked(const State& s) {
    if (s.manual) return s.manualSeconds;
    return std::chrono::duration<double>(Steady::now() - s.start).count();
}

} // namespace

Clock::WallTime Clock::now() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(secondsLocked(s)));
    return s.calendarBase + elapsed;
}

double Clock::realSeconds() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return secondsLocked(s);
}

void Clock::setManual(bool manual) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (manual == s.manual) return;
    // Read in the old mode, then stored in both forms so that either mode continues from it: at
    // 12.5 s the counter becomes 12.5 and start lies 12.5 s before now.
    double seconds = secondsLocked(s);
    s.manual = manual;
    s.manualSeconds = seconds;
    s.start =
        Steady::now() - std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
}

bool Clock::manual() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.manual;
}

void Clock::advance(double seconds) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.manual && seconds > 0) s.manualSeconds += seconds;
}

void Clock::setNow(WallTime time) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(secondsLocked(s)));
    // Backdating the base cancels the seconds already run: for 12:00:00 set after 30 s it becomes
    // 11:59:30, and now() gives 12:00:00.
    s.calendarBase = time - elapsed;
}

std::optional<Clock::WallTime> Clock::parseLocalTime(std::string_view text) {
    std::tm local{};
    int hour = 12, minute = 0, second = 0, used = 0;
    const std::string s(text);
    // %n stores how many characters were consumed, so trailing text fails the size check: a
    // ten-character date followed by "x" gives 10 against a size of 11.
    bool dateOnly =
        std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday, &used) == 3 &&
        used == int(s.size());
    bool dateTime = !dateOnly &&
                    std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &local.tm_year, &local.tm_mon,
                                &local.tm_mday, &hour, &minute, &second, &used) == 6 &&
                    used == int(s.size());
    if (!dateOnly && !dateTime) return std::nullopt;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || hour > 23 ||
        minute > 59 || second > 60 || local.tm_year < 1970 || local.tm_year > 9999)
        return std::nullopt;
    const int day = local.tm_mday, month = local.tm_mon;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies at that time.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    // mktime normalises 31 February into March: such a date does not exist.
    if (t == std::time_t(-1) || local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

void Clock::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.manualSeconds = 0;
    s.start = Steady::now();
    s.calendarBase = std::chrono::system_clock::now();
}

} // namespace sd
