#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/EnumNames.h"

#include <string_view>

namespace sd {

// Screen-space drawing in canvas pixels: the 1920 x 1080 reference canvas, origin at the top left, y down.
// The renderer maps the canvas onto the window (letterboxed). The UI and immediate-mode passes draw here.

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
SD_ENUM_NAMES(FillMethod, None, Horizontal, Vertical, Radial360)
enum class TextAlign { Left, Center, Right };
SD_ENUM_NAMES(TextAlign, Left, Center, Right)

struct SpriteDraw {
    std::string_view sprite;   ///< Name in the sprite library; an unknown name draws nothing.
    Rect rect;                 ///< Destination before rotation, canvas pixels.
    float rotation = 0;        ///< Degrees, counter-clockwise on screen, about `pivot`.
    Vector2 pivot{0.5f, 0.5f}; ///< Rotation centre as a fraction of `rect` (0,0 = top left).
    Color color;               ///< Multiplies the sprite's pixels, alpha included.
    bool flipX = false, flipY = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;      ///< 0..1: the part shown, from the left / bottom / 12 o'clock clockwise.
    bool fillInverted = false; ///< Fill from the right / top, or counter-clockwise.
    bool sliced = false;       ///< Nine-slice: the sprite's border stays unscaled, for panels of any size.
};

struct TextDraw {
    std::string_view text; ///< UTF-8.
    Rect rect;             ///< Layout box, canvas pixels; text is centred vertically in it.
    float fontSize = 36;   ///< Canvas pixels.
    Color color;
    TextAlign align = TextAlign::Center;
    bool wrap = false; ///< Break lines at rect.width.
    bool bold = false;
    Color outline = Color::clear(); ///< Drawn around the glyphs when its alpha is above 0.
    float outlineWidth = 0;         ///< Canvas pixels.
    float rotation = 0;             ///< Degrees, about the rect centre.
};

class Canvas2D {
public:
    virtual ~Canvas2D() = default;
    virtual void drawSprite(const SpriteDraw& draw) = 0;
    virtual void drawText(const TextDraw& draw) = 0;
    virtual void fillRect(Rect rect, Color color) = 0;
    // Size of the laid-out text in canvas pixels (wrapWidth 0 = one line).
    virtual Vector2 measureText(std::string_view text, float fontSize, bool bold, float wrapWidth = 0) = 0;
    // The sprite's native size in canvas pixels, for pixel-perfect widgets; zero when unknown.
    virtual Vector2 spriteSize(std::string_view sprite) = 0;
    // Clips every draw until the matching pop; nested clips intersect.
    virtual void pushClip(Rect rect) = 0;
    virtual void popClip() = 0;
};

} // namespace sd
