/*
 * Draws a named library sprite over its widget's rectangle. A native-size request only sets a
 * flag, since the size comes from the canvas, and prepare settles it before draw runs. Then draw
 * packs the fields into one SpriteDraw.
 */
#include "engine/ui/UISprite.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(UISprite);

void UISprite::reflect(Fields<UISprite>& f) {
    f.inherit<UIWidget>();
    f.field("spriteName", &UISprite::spriteName, "name in the sprite library").names(NameKind::Sprite);
    f.field("fill", &UISprite::fill, "0 none, 1 horizontal, 2 vertical, 3 radial");
    f.field("fillAmount", &UISprite::fillAmount, "0..1, the part shown");
    f.field("fillInverted", &UISprite::fillInverted, "fill from the right / top, or counter-clockwise");
    f.field("flipX", &UISprite::flipX);
    f.field("flipY", &UISprite::flipY);
    f.field("sliced", &UISprite::sliced, "keep the sprite's border unscaled (panels, buttons)");
}

void UISprite::prepare(Canvas2D& canvas) {
    if (!pixelPerfectPending_) return;
    // Cleared before the lookup, so a sprite without a native size warns once per request and not
    // at every draw.
    pixelPerfectPending_ = false;
    Vector2 native = canvas.spriteSize(spriteName);
    if (native.x > 0 && native.y > 0)
        size = native;
    else
        Log::warn("UISprite {}: no native size for sprite '{}'; size kept", path(), spriteName);
}

void UISprite::draw(Canvas2D& canvas, float alphaFromTree) {
    if (spriteName.empty()) return;
    // The amount is clamped for this draw only: a fillAmount of 1.4 draws as 1 while the field
    // keeps 1.4.
    SpriteDraw d{
        spriteName, canvasRect(), canvasRotation(),           pivot,       tinted(alphaFromTree), flipX,
        flipY,      fill,         Mathf::clamp01(fillAmount), fillInverted};
    d.sliced = sliced;
    canvas.drawSprite(d);
}

} // namespace sd
