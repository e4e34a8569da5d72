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
// The int under `key`, or `defaultValue` when absent; a value of another type reads as the default too,
// with a log line.
int readStoredInt(std::string_view key, int defaultValue);

} // namespace sd
