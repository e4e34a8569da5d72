#pragma once

#include "engine/render/Canvas2D.h"
#include "engine/ui/UIWidget.h"

#include <string>

namespace sd {

// A named sprite stretched over the widget's rectangle, optionally only partly shown (a filled bar or a
// radial timer).
class UISprite : public UIWidget {
public:
    std::string spriteName; ///< Name in the sprite library; an unknown name draws nothing.
    FillMethod fill = FillMethod::None;
    float fillAmount = 1; ///< 0..1, the part shown; see SpriteDraw.
    bool fillInverted = false;
    bool flipX = false, flipY = false;
    bool sliced = false; ///< Nine-slice: the sprite's border keeps its size however the widget is stretched.

    // Sizes the widget to the sprite's native size before it next draws (the canvas knows the size).
    void makePixelPerfect() { pixelPerfectPending_ = true; }

    void prepare(Canvas2D& canvas) override;
    void draw(Canvas2D& canvas, float alphaFromTree) override;

    static void reflect(Fields<UISprite>& f);

private:
    bool pixelPerfectPending_ = false;
};

} // namespace sd
