/*
 * Translates between key values and their text names through one table whose positions are the
 * enum's own values. Going from key to name is a bounds-checked index; going from name to key is a
 * scan of the same table that ignores case, so the two directions cannot disagree. Nothing here
 * changes after start-up and no call has to come before another.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace sd {
namespace {

// The order must match enum Key exactly, since an entry's index is the key's value: "A" is 0, "0"
// is 26, "Space" is 36, "PadA" is 49 and "PadRight" is 60, which fills the 61 places that
// Key::Count gives. A key added to the enum needs its name at the same position here. Too many
// names fail to compile, but too few leave empty views at the end, and a name missing in the
// middle shifts the ones after it onto the wrong keys.
constexpr std::array<std::string_view, std::size_t(Key::Count)> names = {"A",
                                                                         "B",
                                                                         "C",
                                                                         "D",
                                                                         "E",
                                                                         "F",
                                                                         "G",
                                                                         "H",
                                                                         "I",
                                                                         "J",
                                                                         "K",
                                                                         "L",
                                                                         "M",
                                                                         "N",
                                                                         "O",
                                                                         "P",
                                                                         "Q",
                                                                         "R",
                                                                         "S",
                                                                         "T",
                                                                         "U",
                                                                         "V",
                                                                         "W",
                                                                         "X",
                                                                         "Y",
                                                                         "Z",
                                                                         "0",
                                                                         "1",
                                                                         "2",
                                                                         "3",
                                                                         "4",
                                                                         "5",
                                                                         "6",
                                                                         "7",
                                                                         "8",
                                                                         "9",
                                                                         "Space",
                                                                         "Escape",
                                                                         "Enter",
                                                                         "Backspace",
                                                                         "Left",
                                                                         "Right",
                                                                         "Up",
                                                                         "Down",
                                                                         "Delete",
                                                                         "Tab",
                                                                         "Shift",
                                                                         "Ctrl",
                                                                         "F3",
                                                                         "PadA",
                                                                         "PadB",
                                                                         "PadX",
                                                                         "PadY",
                                                                         "PadBack",
                                                                         "PadStart",
                                                                         "PadLeftShoulder",
                                                                         "PadRightShoulder",
                                                                         "PadUp",
                                                                         "PadDown",
                                                                         "PadLeft",
                                                                         "PadRight"};

// Compares byte by byte with the C library's case folding, which suits the plain ASCII names of
// the table. It folds both sides, so neither caller nor table has to be in a particular case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Different lengths can never match, and this check also keeps b[i] in range below, as the
    // loop counts only over a. "Pad" therefore does not match "PadA".
    if (a.size() != b.size()) return false;
    // std::tolower is defined only for EOF and values that fit an unsigned char. Where char is
    // signed, a byte of 0x80 or above would arrive negative without the cast.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string_view keyName(Key key) {
    std::size_t index = std::size_t(key);
    // Key::Count and values cast from outside the enum give an empty view; a negative one becomes
    // a huge std::size_t and fails the same test. The views returned for real keys point at string
    // literals, so callers may keep them.
    return index < names.size() ? names[index] : std::string_view{};
}

std::optional<Key> keyFromName(std::string_view name) {
    // A linear scan over 61 short names, where the index of the match is the key itself: "escape"
    // matches "Escape" at index 37 and returns Key(37), which is Key::Escape. An empty name
    // matches nothing while every table entry is filled.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equalsIgnoringCase(names[i], name)) return Key(i);
    return std::nullopt;
}

} // namespace sd
