/*
 * Parses whole numbers strictly and reads ints from the preference store, repairing what does not
 * fit. Strings found in the store go through the same parser as the pieces of stored lists. A
 * repaired value is written back at once, so the next read takes the short path.
 */
#include "game/progress/StoredNumber.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace sd {

std::optional<std::int64_t> parseStoredInteger(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the trimmed text, so " 12 " gives 12 while "12abc", "+5"
    // and values beyond 64 bits give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> parseStoredInt32(std::string_view text) {
    std::optional<std::int64_t> value = parseStoredInteger(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

int readStoredInt(std::string_view key, int defaultValue) {
    Json stored = Prefs::value(key);
    if (stored.is_null()) return defaultValue;
    if (stored.is_number_integer()) {
        std::int64_t value = stored.get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return int(value);
    }
    // A damaged or hand-edited value: the nearest whole number in range, written back so this happens once.
    int repaired = defaultValue;
    if (stored.is_number_integer()) {
        // An integer outside the int range lands on the nearer limit: 3000000000 becomes
        // 2147483647.
        repaired = int(std::clamp<std::int64_t>(stored.get<std::int64_t>(), std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
    } else if (stored.is_number_float() && !std::isnan(stored.get<double>())) {
        // Clamped while still a double, since converting an out-of-range double to int is
        // undefined; NaN is excluded above for the same reason. 7.9 becomes 7 and -2.5 becomes -2.
        repaired = int(std::clamp<double>(std::trunc(stored.get<double>()), std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
    } else if (stored.is_string()) {
        if (auto parsed = parseStoredInteger(stored.get<std::string>()))
            repaired = int(std::clamp<std::int64_t>(*parsed, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    }
    Log::warn("Stored value \"{}\" is not a whole number in range; rewritten as {}", key, repaired);
    Prefs::setInt(key, repaired);
    return repaired;
}

} // namespace sd
