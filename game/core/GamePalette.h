#pragma once

#include "engine/math/Vector.h"

#include <string>
#include <string_view>

namespace sd {

// The colours that carry meaning (price badges you can or cannot afford, success and failure texts, the
// editor's free and overlapping masks, the damage tint on a doll), in two palettes from
// content/ui/palette.json: the standard one and a colour-blind-safe one, whose pairs stay apart under
// protanopia, deuteranopia and tritanopia and differ in lightness, not only in hue. Switching also swaps the
// sprites the palette lists (the badges), for every screen at once.
//
// Names: "affordable", "tooExpensive", "success", "failure", "editorFree", "editorOverlap", "damage". A name
// the palette lacks reads from the standard palette, and one neither has reads as white, with a log line.
class GamePalette {
public:
    // A colour of the palette in use.
    static Color color(std::string_view name);
    // A colour of one palette, whichever is in use.
    static Color color(std::string_view name, bool colourBlind);
    // The sprite drawn for `name` in one palette (itself when the palette does not swap it).
    static std::string sprite(std::string_view name, bool colourBlind);

    static void useColourBlind(bool on);
    static bool colourBlind();
};

} // namespace sd
