/*
 * Fills numbered placeholders in one pass from left to right. Inserted arguments are not scanned
 * again, so braces inside them stay as text.
 */
#include "game/progress/CompositeFormat.h"

#include <charconv>

namespace sd {

std::string compositeFormat(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        std::size_t open = pattern.find('{', pos);
        std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        // Covers a missing opening brace as well as an unclosed one; the tail is copied after the
        // loop.
        if (close == std::string_view::npos) break;
        out += pattern.substr(pos, open - pos);
        std::size_t index = 0;
        const char* first = pattern.data() + open + 1;
        const char* last = pattern.data() + close;
        auto [end, error] = std::from_chars(first, last, index);
        // The digits must fill the braces exactly, so "{}", "{x}" and "{0:N}" are copied
        // unchanged. With the single argument "3", "{0} of {1}" gives "3 of {1}".
        if (error == std::errc() && end == last && index < args.size())
            out += args[index];
        else
            out += pattern.substr(open, close - open + 1);
        pos = close + 1;
    }
    out += pattern.substr(pos);
    return out;
}

} // namespace sd
