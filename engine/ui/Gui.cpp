/*
 * Draws a button and reports its click in the same call, testing this frame's releases against the
 * rectangle it also records in drawnRects_.
 */
#include "engine/ui/Gui.h"

#include "engine/render/Canvas2D.h"

#include <algorithm>

namespace sd {

bool Gui::button(Rect rect, std::string_view sprite, Color color) {
    SpriteDraw d;
    d.sprite = sprite;
    d.rect = rect;
    d.color = color;
    canvas_.drawSprite(d);
    drawnRects_.push_back(rect);
    return std::any_of(releases_.begin(), releases_.end(), [&](const GuiRelease& r) {
        return rect.contains(r.pressPosition) && rect.contains(r.releasePosition);
    });
}

} // namespace sd
