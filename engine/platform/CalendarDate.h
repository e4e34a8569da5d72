#pragma once

#include "engine/platform/Clock.h"

#include <compare>

namespace sd {

// A day of the local calendar, time of day dropped. Ordered, so "earlier than today" is a comparison.
struct CalendarDate {
    int year = 1970;
    int month = 1; ///< 1 to 12.
    int day = 1;   ///< 1 to 31.

    // Today by the engine clock (Clock::now), in local time.
    static CalendarDate today();
    // The local day of a point in time.
    static CalendarDate of(Clock::WallTime time);
    // Whether the day exists in the calendar (no 30 February, no month 13).
    bool isValid() const;

    auto operator<=>(const CalendarDate&) const = default;
};

} // namespace sd
