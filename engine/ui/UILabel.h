#pragma once

#include "engine/render/Canvas2D.h"
#include "engine/ui/UIWidget.h"

#include <string>

namespace sd {

// Text in the widget's rectangle, centred vertically. The font size follows the widget's vertical scale.
class UILabel : public UIWidget {
public:
    std::string text;    ///< UTF-8.
    float fontSize = 36; ///< Canvas pixels.
    TextAlign align = TextAlign::Center;
    bool wrap = false; ///< Break lines at the widget's width.
    bool bold = false;
    bool shrinkToFit = false;            ///< Smaller type when the text does not fit the rectangle.
    Color outlineColor = Color::clear(); ///< Around the glyphs, for legibility over busy scenes.
    float outlineWidth = 0;              ///< Canvas pixels.
    Color shadowColor = Color::clear();  ///< A copy of the text behind it, offset by shadowOffset.
    Vector2 shadowOffset{3, 3};          ///< Canvas pixels, y down.

    void draw(Canvas2D& canvas, float alphaFromTree) override;

    static void reflect(Fields<UILabel>& f);
};

} // namespace sd
