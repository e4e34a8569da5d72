#pragma once

#include "engine/render/Canvas2D.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace sd {

// A colour channel in [0, 1] as the byte SDL takes (clamped, rounded).
unsigned char colorByte(float channel);

class TextRenderer;

// Canvas2D over an SDL renderer: canvas pixels are scaled into `viewport`, a rectangle of the current
// render target in output pixels (the letterboxed canvas area of the window).
class SdlCanvas : public Canvas2D {
public:
    SdlCanvas(SDL_Renderer* renderer, SpriteLibrary& sprites, TextRenderer& text);

    // Called before each frame's overlay pass; also forgets any clip left pushed.
    void setViewport(Rect viewport);

    void drawSprite(const SpriteDraw& draw) override;
    void drawText(const TextDraw& draw) override;
    void fillRect(Rect rect, Color color) override;
    Vector2 measureText(std::string_view text, float fontSize, bool bold, float wrapWidth = 0) override;
    Vector2 spriteSize(std::string_view sprite) override;
    void pushClip(Rect rect) override;
    void popClip() override;

private:
    Rect toPixels(Rect canvas) const;
    void drawSliced(const SpriteLibrary::Drawable& sprite, const SpriteDraw& draw, Rect dst);
    void drawRadial(SDL_Texture* texture, const SpriteDraw& draw, Rect dst);
    // Draws an unturned area of one colour `texel`, tinted, as a fill when that gives the very pixels the
    // filtered texture would; false when it would not.
    bool fillPlain(Rect area, Rgba texel, Color tint);
    void applyClip();

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    TextRenderer& text_;
    Rect viewport_;
    float scale_ = 1;
    std::vector<Rect> clips_; // in output pixels, each already intersected with the one below
    // The renderer interpolates texture coordinates per pixel, so parts of a texture can stand in for it.
    bool drawsParts_ = false;
};

} // namespace sd
