#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sd::Utf8 {

// The text without malformed sequences and without control characters (typed text only ever adds
// printable characters).
std::string printable(std::string_view text);
// Code points in well-formed text.
std::size_t length(std::string_view text);
// Removes the last code point (all of its bytes); nothing happens to empty text.
void popBack(std::string& text);
// The first `maxCodePoints` code points.
std::string_view prefix(std::string_view text, std::size_t maxCodePoints);

} // namespace sd::Utf8
