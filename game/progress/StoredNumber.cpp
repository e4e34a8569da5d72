#include "game/progress/StoredNumber.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include <charconv>
#include <limits>

namespace sd {

std::optional<std::int64_t> parseStoredInteger(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    int value = Prefs::getInt(key, defaultValue);
    // The store answers the default for a value of another type; a second, different default tells
    // that apart from a stored number equal to the default.
    if (value == defaultValue && Prefs::hasKey(key) && Prefs::getInt(key, defaultValue + 1) != value) {
        Log::warn("Stored value \"{}\" is not a whole number; reading {}", key, defaultValue);
    }
    return value;
}

} // namespace sd
