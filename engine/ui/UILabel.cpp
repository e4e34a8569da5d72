/*
 * Draws text inside the widget's canvas rectangle, over an optional shadow. draw takes the type
 * size from the object's scale, shrinks it if asked, then fills one TextDraw that serves as the
 * base for both passes.
 */
#include "engine/ui/UILabel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(UILabel);

void UILabel::reflect(Fields<UILabel>& f) {
    f.inherit<UIWidget>();
    f.field("text", &UILabel::text, "UTF-8");
    f.field("fontSize", &UILabel::fontSize, "canvas pixels");
    f.field("align", &UILabel::align, "0 left, 1 centre, 2 right");
    f.field("wrap", &UILabel::wrap, "break lines at the width");
    f.field("bold", &UILabel::bold);
    f.field("shrinkToFit", &UILabel::shrinkToFit, "smaller type when the text does not fit");
    f.field("outlineColor", &UILabel::outlineColor, "around the glyphs");
    f.field("outlineWidth", &UILabel::outlineWidth, "canvas pixels");
    f.field("shadowColor", &UILabel::shadowColor, "drop shadow");
    f.field("shadowOffset", &UILabel::shadowOffset, "canvas pixels, y down");
}

void UILabel::draw(Canvas2D& canvas, float alphaFromTree) {
    if (text.empty()) return;
    Rect rect = canvasRect();
    // The absolute value keeps the size positive when a parent or the object is mirrored by a
    // negative scale.
    float size = fontSize * std::fabs(transform().lossyScale().y);
    if (shrinkToFit && rect.width > 0 && rect.height > 0) {
        Vector2 measured = canvas.measureText(text, size, bold, wrap ? rect.width : 0);
        // The tighter side decides, and neither factor exceeds 1, so type never grows. Text 300 by
        // 50 in a box 200 by 100 gives min(0.667, 1), turning size 30 into 20.
        float fit = std::min(measured.x > rect.width ? rect.width / measured.x : 1.f,
                             measured.y > rect.height ? rect.height / measured.y : 1.f);
        size *= fit;
    }
    TextDraw d{text, rect,           size, tinted(alphaFromTree), align, wrap,
               bold, Color::clear(), 0,    canvasRotation()};
    if (shadowColor.a > 0) {
        // Copied before the outline is set, so the shadow has none, and drawn first so that the
        // text lies on top.
        TextDraw shadow = d;
        shadow.rect.x += shadowOffset.x;
        shadow.rect.y += shadowOffset.y;
        shadow.color = shadowColor;
        // The shadow has its own colour, so the tree's alpha is applied here to make it fade along
        // with the text.
        shadow.color.a *= alphaFromTree;
        canvas.drawText(shadow);
    }
    d.outline = outlineColor;
    d.outline.a *= alphaFromTree;
    d.outlineWidth = outlineWidth;
    canvas.drawText(d);
}

} // namespace sd
