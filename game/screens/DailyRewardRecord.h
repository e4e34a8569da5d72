#pragma once

#include "engine/platform/CalendarDate.h"

#include <optional>
#include <string>
#include <string_view>

namespace sd {

// The stored "DailyReward" record: the local day of the last collected daily reward and its day index in the
// cycle, written "year:month:day:index" in plain decimal. The record of a fresh install, "2017:12:20:-1",
// names a day long past with no index, so the first menu start offers day index 0.
struct DailyRewardRecord {
    static constexpr const char* fresh = "2017:12:20:-1";

    CalendarDate date{2017, 12, 20};
    int index = -1;

    // Nothing when the text is not four whole numbers joined by ':' whose first three name a real day.
    static std::optional<DailyRewardRecord> parse(std::string_view text);
    std::string format() const;

    // A day alone, "year:month:day"; parseDate gives nothing for anything else.
    static std::string formatDate(CalendarDate date);
    static std::optional<CalendarDate> parseDate(std::string_view text);
};

} // namespace sd
