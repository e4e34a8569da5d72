#include "engine/render/WorldPainter.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Transform.h"

#include <SDL.h>
#include <cmath>

namespace sd {

WorldPainter::WorldPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, const Camera& camera,
                           Rect viewport)
    : renderer_(renderer), sprites_(sprites), camera_(camera), viewport_(viewport),
      pixelsPerUnit_(camera.orthographicSize > 0 ? viewport.height / (2 * camera.orthographicSize) : 0.f),
      cameraRotation_(camera.transform().eulerAngles().z) {}

SDL_Texture* WorldPainter::texture(std::string_view sprite) { return sprites_.texture(sprite); }

void WorldPainter::draw(std::string_view sprite, Vector2 center, Vector2 size, float rotation, Color color,
                        bool flipX, bool flipY) {
    if (SDL_Texture* t = texture(sprite))
        drawTexture(t, center, size, rotation, color, flipX, flipY, sprites_.opaque(sprite));
}

void WorldPainter::draw(SDL_Texture* texture, Vector2 center, Vector2 size, float rotation, Color color,
                        bool flipX, bool flipY) {
    drawTexture(texture, center, size, rotation, color, flipX, flipY, false);
}

void WorldPainter::drawTexture(SDL_Texture* texture, Vector2 center, Vector2 size, float rotation,
                               Color color, bool flipX, bool flipY, bool opaque) {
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
    auto byte = [](float v) { return Uint8(std::lround(Mathf::clamp01(v) * 255.f)); };
    SDL_SetTextureColorMod(texture, byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(texture, byte(color.a));
    float angle = rotation - cameraRotation_;
    // Blending an opaque pixel gives that pixel: leaving it out spares a software renderer reading the
    // screen.
    bool replace = opaque && byte(color.a) == 255;
    if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (angle == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -angle, nullptr, SDL_RendererFlip(flip));
    if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

} // namespace sd
