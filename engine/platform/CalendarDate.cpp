#include "engine/platform/CalendarDate.h"

#include <chrono>
#include <ctime>

namespace sd {

CalendarDate CalendarDate::today() { return of(Clock::now()); }

CalendarDate CalendarDate::of(Clock::WallTime time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool CalendarDate::isValid() const {
    // The chrono types keep only the low bits of a month or day, so the ranges are checked first.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    return std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                       std::chrono::day(unsigned(day))}
        .ok();
}

} // namespace sd
