#pragma once

// Numbers the game keeps in the preference store, read so that a damaged value never stops the game.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sd {

// A decimal integer with an optional '-', blanks allowed around it; nothing for anything else.
std::optional<std::int64_t> parseStoredInteger(std::string_view text);
// The same, and nothing when the value lies outside the 32-bit signed range.
std::optional<int> parseStoredInt32(std::string_view text);
// The int under `key`, or `defaultValue` when absent. Any other stored value (a float, a text, a number
// beyond 32 bits) reads as the nearest whole number in range, or the default when it holds none, and is
// written back as that, with one log line.
int readStoredInt(std::string_view key, int defaultValue);

} // namespace sd
