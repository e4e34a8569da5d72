#include "engine/render/WorldPainter.h"

#include "engine/render/Camera.h"
#include "engine/render/PieceDrawing.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Transform.h"

#include <SDL.h>
#include <cmath>

namespace sd {

WorldPainter::WorldPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, const Camera& camera,
                           Rect viewport)
    : renderer_(renderer), sprites_(sprites), camera_(camera), viewport_(viewport),
      pixelsPerUnit_(camera.orthographicSize > 0 ? viewport.height / (2 * camera.orthographicSize) : 0.f),
      cameraRotation_(camera.transform().eulerAngles().z),
      // Where parts stand in, a part's texels land where the whole's went (but for a last-bit rounding in
      // about one pixel in 40,000), and its clear rest is skipped.
      drawsParts_(drawsTextureParts(renderer)) {}

TexturePart texturePart(Rect whole, Vector2 textureSize, Rect ink, bool flipX, bool flipY) {
    float sx = whole.width / textureSize.x, sy = whole.height / textureSize.y;
    float left = flipX ? textureSize.x - ink.x - ink.width : ink.x;
    float top = flipY ? textureSize.y - ink.y - ink.height : ink.y;
    Rect screen{whole.x + left * sx, whole.y + top * sy, ink.width * sx, ink.height * sy};
    Vector2 turn{whole.x + whole.width / 2 - screen.x, whole.y + whole.height / 2 - screen.y};
    return {ink, screen, turn};
}

SDL_Texture* WorldPainter::texture(std::string_view sprite) { return sprites_.texture(sprite); }

void WorldPainter::draw(std::string_view sprite, Vector2 center, Vector2 size, float rotation, Color color,
                        bool flipX, bool flipY) {
    const SpriteLibrary::Drawable d = sprites_.drawable(sprite);
    if (d.texture) drawTexture(d.texture, center, size, rotation, color, flipX, flipY, &d.traits);
}

void WorldPainter::draw(SDL_Texture* texture, Vector2 center, Vector2 size, float rotation, Color color,
                        bool flipX, bool flipY) {
    drawTexture(texture, center, size, rotation, color, flipX, flipY, nullptr);
}

void WorldPainter::drawTexture(SDL_Texture* texture, Vector2 center, Vector2 size, float rotation,
                               Color color, bool flipX, bool flipY, const SpriteLibrary::Traits* traits) {
    if (!texture || color.a <= 0 || pixelsPerUnit_ <= 0) return;
    Vector2 screen = camera_.worldToViewport(center, viewport_);
    float w = std::fabs(size.x) * pixelsPerUnit_, h = std::fabs(size.y) * pixelsPerUnit_;
    // The rotated quad fits in a circle of half its diagonal.
    float reach = 0.5f * std::sqrt(w * w + h * h);
    if (screen.x + reach < viewport_.x || screen.x - reach > viewport_.x + viewport_.width ||
        screen.y + reach < viewport_.y || screen.y - reach > viewport_.y + viewport_.height)
        return;
    SDL_FRect dst{screen.x - w / 2, screen.y - h / 2, w, h};
    int flip = ((flipX != (size.x < 0)) ? SDL_FLIP_HORIZONTAL : 0) |
               ((flipY != (size.y < 0)) ? SDL_FLIP_VERTICAL : 0);
    const Rgba tint = Rgba::from(color);
    float angle = rotation - cameraRotation_;
    const bool opaque = traits && traits->opaque;
    const PixelBox* ink = traits && drawsParts_ ? &traits->ink : nullptr;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Large unturned sprites (the backdrop's bands) go out as their pieces: their clear inside is left
    // undrawn and their plain parts are filled, which a rasteriser on the CPU does far quicker.
    if (traits && drawsParts_ && angle == 0 && w * h >= piecesFromArea && !traits->pieces.empty())
        return drawPieces(renderer_, texture, traits->pieces, {dst.x, dst.y, w, h},
                          flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL, tint, opaque, viewport_);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // Blending an opaque pixel gives that pixel: leaving it out spares a software renderer reading the
    // screen.
    bool replace = opaque && tint.a == 255;
    SDL_Rect src{0, 0, tw, th};
    SDL_FRect part = dst;
    SDL_FPoint turn{w / 2, h / 2};
    if (ink) {
        if (ink->empty()) return;
        Rect inked{float(ink->x), float(ink->y), float(ink->width), float(ink->height)};
        TexturePart p = texturePart({dst.x, dst.y, w, h}, {float(tw), float(th)}, inked,
                                    flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL);
        src = {int(p.source.x), int(p.source.y), int(p.source.width), int(p.source.height)};
        part = {p.screen.x, p.screen.y, p.screen.width, p.screen.height};
        turn = {p.turn.x, p.turn.y};
    }
    if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (angle == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, texture, &src, &part);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &part, -angle, &turn, SDL_RendererFlip(flip));
    if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

} // namespace sd
