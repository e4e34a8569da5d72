/*
 * Handles UTF-8 text by code point. printable validates each sequence and is the step to run on
 * raw input; length, popBack and prefix only tell continuation bytes from the others, so they
 * count correctly on well-formed text only.
 */
#include "engine/ui/Utf8.h"

namespace sd::Utf8 {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the well-formed sequence starting at text[i], 0 when malformed; `codePoint` receives its value.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t& codePoint) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (n == 0 || i + n > text.size()) return 0;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for n of 2, 3 or 4. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(c)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are malformed too.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return n;
}

} // namespace

std::string printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t n = sequenceAt(text, i, cp);
        if (n == 0) {
            // Skips one byte, not a whole sequence, so a good character right after a broken one
            // is kept.
            ++i;
            continue;
        }
        if (cp >= 0x20 && cp != 0x7F) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

void popBack(std::string& text) {
    while (!text.empty() && isContinuation(static_cast<unsigned char>(text.back())))
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

std::string_view prefix(std::string_view text, std::size_t maxCodePoints) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Cuts where the next code point starts, so none is split; the view shares the caller's
        // memory.
        if (count == maxCodePoints) return text.substr(0, i);
        ++count;
    }
    return text;
}

} // namespace sd::Utf8
