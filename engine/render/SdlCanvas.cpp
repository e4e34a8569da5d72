/*
 * Draws sprites, text and fills given in canvas units, 1920 across the viewport, by converting
 * them to output pixels and issuing SDL calls. setViewport comes first, since the scale and the
 * clips depend on it. drawSprite chooses the route: a radial fan, nine slices, a plain fill,
 * texture pieces or an ordinary copy, with the cheaper ones used only where they give the same
 * picture. Texture tint and blend modes are state that outlives a call, so each route sets what it
 * relies on. Clips are kept in pixels as a stack of intersections.
 */
#include "engine/render/SdlCanvas.h"

#include "engine/render/PieceDrawing.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace sd {

// Clamping comes before the conversion, so 1.2 gives 255 instead of wrapping round; 0.5 gives
// 127.5, rounded to 128.
unsigned char colorByte(float channel) { return Uint8(std::lround(Mathf::clamp01(channel) * 255.f)); }

namespace {

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size, never a negative one; the draw methods test
    // for this to skip their work.
    return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

void tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, colorByte(color.r), colorByte(color.g), colorByte(color.b));
    SDL_SetTextureAlphaMod(texture, colorByte(color.a));
}

int flipFlags(bool flipX, bool flipY) {
    return (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
}

// A point of the unit square's border in the direction `degrees` clockwise from 12 o'clock (y down).
SDL_FPoint borderPoint(float degrees, bool counterClockwise) {
    float a = degrees * Mathf::Deg2Rad;
    float dx = std::sin(a) * (counterClockwise ? -1.f : 1.f), dy = -std::cos(a);
    // Stretches the direction until its larger component is 0.5, which puts the point on the
    // square's edge. At 45 degrees both are about 0.707, so t is 0.707 and the point is the top
    // right corner (1, 0); at 90 degrees it is (1, 0.5).
    float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SpriteLibrary& sprites, TextRenderer& text)
    : renderer_(renderer), sprites_(sprites), text_(text), drawsParts_(drawsTextureParts(renderer)) {}

void SdlCanvas::setViewport(Rect viewport) {
    viewport_ = viewport;
    // The width alone sets the scale, for both axes: a viewport 960 pixels wide gives 0.5.
    scale_ = viewport.width / 1920.f;
    // Stored clips are in pixels of the old viewport and would be wrong in the new one.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

Rect SdlCanvas::toPixels(Rect canvas) const {
    return {viewport_.x + canvas.x * scale_, viewport_.y + canvas.y * scale_, canvas.width * scale_,
            canvas.height * scale_};
}

void SdlCanvas::drawSprite(const SpriteDraw& draw) {
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    const SpriteLibrary::Drawable sprite = sprites_.drawable(draw.sprite);
    SDL_Texture* texture = sprite.texture;
    if (!texture || draw.color.a <= 0) return;
    Rect dst = toPixels(draw.rect);
    // The renderer would still light a line of pixels for a rect with no area (a bar filled to nothing).
    if (dst.width == 0 || dst.height == 0) return;
    // Radial fills are tested first, so they ignore slicing; a sliced sprite with a linear fill is
    // cut like an ordinary one.
    if (draw.fill == FillMethod::Radial360) return drawRadial(texture, draw, dst);
    if (draw.sliced && draw.fill == FillMethod::None && sprite.border > 0)
        return drawSliced(sprite, draw, dst);

    // The shown part of the rect as fractions of it (screen orientation: u right, v down).
    float amount = draw.fill == FillMethod::None ? 1.f : Mathf::clamp01(draw.fillAmount);
    if (amount <= 0) return;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // An amount of 0.25 shows u from 0 to 0.25, the left quarter, or 0.75 to 1 when inverted.
    if (draw.fill == FillMethod::Horizontal) {
        if (draw.fillInverted)
            u0 = 1 - amount;
        else
            u1 = amount;
    } else if (draw.fill == FillMethod::Vertical) {
        // Since v runs down, the normal vertical fill rises from the bottom: 0.25 shows v from
        // 0.75 to 1. Inverted, it hangs from the top.
        if (draw.fillInverted)
            v1 = amount;
        else
            v0 = 1 - amount;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // SDL mirrors only the part it copies, so the source range is mirrored too. With flipX, the
    // left quarter of the rect takes texels from 0.75 to 1, just as if the whole sprite had been
    // flipped and then cut.
    float su0 = draw.flipX ? 1 - u1 : u0, su1 = draw.flipX ? 1 - u0 : u1;
    float sv0 = draw.flipY ? 1 - v1 : v0, sv1 = draw.flipY ? 1 - v0 : v1;
    SDL_Rect src{int(std::lround(su0 * tw)), int(std::lround(sv0 * th)), int(std::lround((su1 - su0) * tw)),
                 int(std::lround((sv1 - sv0) * th))};
    SDL_FRect part{dst.x + u0 * dst.width, dst.y + v0 * dst.height, (u1 - u0) * dst.width,
                   (v1 - v0) * dst.height};
    // SDL measures the centre from the corner of the drawn part, while the pivot belongs to the
    // whole rect. For a rect 100 wide, pivot 0.5 and u0 0.75 this gives 50 - 75 = -25, left of the
    // part, so a partly filled sprite turns as the full one would.
    SDL_FPoint center{draw.pivot.x * dst.width - u0 * dst.width, draw.pivot.y * dst.height - v0 * dst.height};
    // A texture of one colour needs no sampling, but a rectangle fill cannot turn, and when no
    // exact tinted colour exists the sprite falls through to the copies below.
    if (const auto& plain = sprite.traits.plain;
        draw.rotation == 0 && plain && fillPlain({part.x, part.y, part.w, part.h}, *plain, draw.color))
        return;
    // Large unturned sprites shown whole (the slow-motion vignette) go out as their pieces, leaving their
    // clear inside undrawn.
    if (drawsParts_ && draw.rotation == 0 && amount == 1 && dst.width * dst.height >= piecesFromArea &&
        !sprite.traits.pieces.empty())
        return drawPieces(renderer_, texture, sprite.traits.pieces, dst, draw.flipX, draw.flipY,
                          Rgba::from(draw.color), sprite.traits.opaque, viewport_);
    tint(texture, draw.color);
    // SDL turns clockwise for positive angles, so the counter-clockwise rotation is negated.
    if (draw.rotation == 0 && !draw.flipX && !draw.flipY)
        SDL_RenderCopyF(renderer_, texture, &src, &part);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &part, -draw.rotation, &center,
                          SDL_RendererFlip(flipFlags(draw.flipX, draw.flipY)));
}

void SdlCanvas::drawSliced(const SpriteLibrary::Drawable& sprite, const SpriteDraw& draw, Rect dst) {
    SDL_Texture* texture = sprite.texture;
    const int border = sprite.border;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The border keeps its design size on the canvas, shrunk only when the rect is too small for two.
    float edge = std::min({border * scale_, dst.width / 2, dst.height / 2});
    // Cuts in texels, matched one to one with the output cuts below. With a 64 texel texture,
    // border 16, scale 0.5 and a rect 200 wide at x 0, the source columns 0-16, 16-48 and 48-64 go
    // to 0-8, 8-192 and 192-200.
    const int srcX[4] = {0, border, tw - border, tw}, srcY[4] = {0, border, th - border, th};
    // Piece edges on whole output pixels, shared by neighbours, so no seam opens between them.
    const float xs[4] = {std::round(dst.x), std::round(dst.x + edge), std::round(dst.x + dst.width - edge),
                         std::round(dst.x + dst.width)};
    const float ys[4] = {std::round(dst.y), std::round(dst.y + edge), std::round(dst.y + dst.height - edge),
                         std::round(dst.y + dst.height)};
    SDL_FPoint pivot{dst.x + draw.pivot.x * dst.width, dst.y + draw.pivot.y * dst.height};
    const std::optional<Rgba> plainCentre = draw.rotation == 0 ? sprite.traits.plainCentre : std::nullopt;
    tint(texture, draw.color);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            SDL_FRect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Pieces vanish when the borders use up the whole texture or the whole rect.
            if (src.w <= 0 || src.h <= 0 || part.w <= 0 || part.h <= 0) continue;
            if (row == 1 && col == 1 && plainCentre &&
                fillPlain({part.x, part.y, part.w, part.h}, *plainCentre, draw.color))
                continue;
            // Every piece turns about the same pivot, so the panel rotates as one.
            SDL_FPoint centre{pivot.x - xs[col], pivot.y - ys[row]};
            SDL_RenderCopyExF(renderer_, texture, &src, &part, -draw.rotation, &centre, SDL_FLIP_NONE);
        }
    }
}

// Takes the area in output pixels. False means nothing was drawn, because the tinted colour has no
// exact byte value, and the caller must draw the texture instead.
bool SdlCanvas::fillPlain(Rect area, Rgba texel, Color tint) {
    const std::optional<Rgba> fill = exactTint(texel, Rgba::from(tint));
    if (!fill) return false;
    SDL_FRect rect{area.x, area.y, area.width, area.height};
    // An opaque fill replaces what is under it, as blending it would.
    SDL_SetRenderDrawBlendMode(renderer_, fill->a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, fill->r, fill->g, fill->b, fill->a);
    SDL_RenderFillRectF(renderer_, &rect);
    return true;
}

void SdlCanvas::drawRadial(SDL_Texture* texture, const SpriteDraw& draw, Rect dst) {
    float sweep = Mathf::clamp01(draw.fillAmount) * 360.f;
    if (sweep <= 0) return;
    // The fan needs a vertex at every corner it passes, or a straight edge would cut that corner
    // off. An amount of 0.3 sweeps 108 degrees, giving angles 0, 45 and 108 and so two triangles.
    std::vector<float> angles{0};
    for (float corner : {45.f, 135.f, 225.f, 315.f})
        if (corner < sweep) angles.push_back(corner);
    angles.push_back(sweep);

    float radians = draw.rotation * Mathf::Deg2Rad;
    // SDL_RenderGeometry takes no angle, so each vertex is turned about the pivot here.
    float c = std::cos(radians), s = std::sin(radians);
    Vector2 pivot{dst.x + draw.pivot.x * dst.width, dst.y + draw.pivot.y * dst.height};
    SDL_Color color{colorByte(draw.color.r), colorByte(draw.color.g), colorByte(draw.color.b),
                    colorByte(draw.color.a)};
    auto vertex = [&](SDL_FPoint unit) {
        float dx = dst.x + unit.x * dst.width - pivot.x, dy = dst.y + unit.y * dst.height - pivot.y;
        // Counter-clockwise on a y-down screen.
        SDL_FPoint position{pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
        // Texture coordinates come from the unturned point, so the picture turns with the shape,
        // and a flip mirrors the picture but not the direction of the sweep.
        SDL_FPoint uv{draw.flipX ? 1 - unit.x : unit.x, draw.flipY ? 1 - unit.y : unit.y};
        return SDL_Vertex{position, color, uv};
    };
    std::vector<SDL_Vertex> vertices;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // The fan opens from the middle of the rect, wherever the pivot is.
        vertices.push_back(vertex({0.5f, 0.5f}));
        vertices.push_back(vertex(borderPoint(angles[i], draw.fillInverted)));
        vertices.push_back(vertex(borderPoint(angles[i + 1], draw.fillInverted)));
    }
    // The vertices carry the colour, so the texture's own tint from an earlier draw is reset.
    tint(texture, Color::white());
    SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), nullptr, 0);
}

void SdlCanvas::drawText(const TextDraw& draw) {
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    int inset = draw.outline.a > 0 ? int(std::lround(draw.outlineWidth * scale_)) : 0;
    Rect box = toPixels(draw.rect);
    // Size, outline and wrap width are passed in output pixels, so the text is rendered at its
    // final size and not scaled afterwards.
    const TextTexture* rendered =
        text_.render(draw.text, int(std::lround(draw.fontSize * scale_)), draw.bold, inset,
                     draw.wrap ? int(std::lround(box.width)) : 0, draw.align);
    if (!rendered) return;
    float w = float(rendered->width), h = float(rendered->height);
    // Left and right aligned text is moved outward by the outline's width, so the outline hangs
    // over the edge of the box; centred text needs no shift.
    float x = draw.align == TextAlign::Left     ? box.x - inset
              : draw.align == TextAlign::Center ? box.x + (box.width - w) / 2
                                                : box.x + box.width - w + inset;
    // Text taller than the box gives a negative offset and sticks out equally above and below.
    float y = box.y + (box.height - h) / 2;
    SDL_FPoint center{box.x + box.width / 2, box.y + box.height / 2}; // on the screen
    // Texture pixels land one to one on the screen, so drawing only the inked part changes no pixel.
    auto copy = [&](SDL_Texture* texture, const PixelBox& ink, Color color) {
        if (ink.empty()) return;
        SDL_Rect src{ink.x, ink.y, ink.width, ink.height};
        SDL_FRect dst{x + float(ink.x), y + float(ink.y), float(ink.width), float(ink.height)};
        // Outline and fill have different inked parts, so the box centre is measured from each
        // part's own corner; both then turn about the same point.
        SDL_FPoint turn{center.x - dst.x, center.y - dst.y};
        tint(texture, color);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, -draw.rotation, &turn, SDL_FLIP_NONE);
    };
    // The outline goes first so that the fill covers its inner side.
    if (rendered->outline) copy(rendered->outline, rendered->outlineInk, draw.outline);
    copy(rendered->fill, rendered->fillInk, draw.color);
}

void SdlCanvas::fillRect(Rect rect, Color color) {
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    Rect r = toPixels(rect);
    SDL_FRect area{r.x, r.y, r.width, r.height};
    // fillPlain may have left blending off on the renderer, which would make a translucent colour
    // overwrite what is below.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colorByte(color.r), colorByte(color.g), colorByte(color.b),
                           colorByte(color.a));
    SDL_RenderFillRectF(renderer_, &area);
}

Vector2 SdlCanvas::measureText(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    // No scale is applied: the size and wrap width go in as canvas units, unlike the pixel sizes
    // drawText renders with.
    return text_.measure(text, fontSize, bold, wrapWidth);
}

Vector2 SdlCanvas::spriteSize(std::string_view sprite) { return sprites_.size(sprite); }

void SdlCanvas::pushClip(Rect rect) {
    Rect r = toPixels(rect);
    // Intersecting with the clip above means a nested clip can only narrow the area, and the top
    // entry alone describes the whole stack.
    clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
    applyClip();
}

void SdlCanvas::popClip() {
    // A pop without a matching push is ignored; otherwise the enclosing clip comes back into
    // force.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlCanvas::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels covering the clip; an empty clip is handled by skipping draws.
    Rect r = clips_.back();
    // A clip from 10.4 to 20.2 covers pixels 10 up to 21. The same rounding would turn an empty
    // clip at 10.4 into a column one pixel wide, which is why the draw methods test the unrounded
    // size.
    int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    SDL_Rect pixels{x0, y0, int(std::ceil(r.x + r.width)) - x0, int(std::ceil(r.y + r.height)) - y0};
    SDL_RenderSetClipRect(renderer_, &pixels);
}

} // namespace sd
