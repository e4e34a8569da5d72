/*
 * Reads and writes the daily reward's stored text. Both parsers pass through numbers, which splits
 * at every colon and gives up at the first field that is not a number; the caller then checks the
 * field count and whether the date exists.
 */
#include "game/screens/DailyRewardRecord.h"

#include "game/progress/StoredNumber.h"

#include <fmt/format.h>
#include <vector>

namespace sd {
namespace {

// The fields of `text` split at ':', each a 32-bit whole number; nothing when any is not.
std::optional<std::vector<int>> numbers(std::string_view text) {
    std::vector<int> fields;
    while (true) {
        std::size_t colon = text.find(':');
        // After the last colon find gives npos, so substr takes the whole remainder as the final
        // field.
        std::optional<int> value = parseStoredInt32(text.substr(0, colon));
        if (!value) return std::nullopt;
        fields.push_back(*value);
        if (colon == std::string_view::npos) return fields;
        text.remove_prefix(colon + 1);
    }
}

} // namespace

std::optional<DailyRewardRecord> DailyRewardRecord::parse(std::string_view text) {
    std::optional<std::vector<int>> fields = numbers(text);
    if (!fields || fields->size() != 4) return std::nullopt;
    DailyRewardRecord record{{(*fields)[0], (*fields)[1], (*fields)[2]}, (*fields)[3]};
    if (!record.date.isValid()) return std::nullopt;
    return record;
}

std::string DailyRewardRecord::format() const { return fmt::format("{}:{}", formatDate(date), index); }

std::string DailyRewardRecord::formatDate(CalendarDate date) {
    return fmt::format("{}:{}:{}", date.year, date.month, date.day);
}

// Exactly three fields: a full record such as "2017:12:20:-1" has four and gives nothing here.
std::optional<CalendarDate> DailyRewardRecord::parseDate(std::string_view text) {
    std::optional<std::vector<int>> fields = numbers(text);
    if (!fields || fields->size() != 3) return std::nullopt;
    CalendarDate date{(*fields)[0], (*fields)[1], (*fields)[2]};
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace sd
