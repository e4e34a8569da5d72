#pragma once

#include "engine/math/Vector.h"

#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace sd {

class Camera;
class SpriteLibrary;

// Draws world-space sprites for one camera into a viewport of the current render target.
class WorldPainter {
public:
    WorldPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, const Camera& camera, Rect viewport);

    // Null for an unknown sprite (logged once by the library).
    SDL_Texture* texture(std::string_view sprite);
    // A sprite centred at `center` (world), `size` world units (negative flips), turned `rotation` degrees
    // counter-clockwise. Quads entirely outside the view are skipped.
    void draw(SDL_Texture* texture, Vector2 center, Vector2 size, float rotation, Color color,
              bool flipX = false, bool flipY = false);
    void draw(std::string_view sprite, Vector2 center, Vector2 size, float rotation, Color color,
              bool flipX = false, bool flipY = false);

private:
    // `opaque`: the texture has no clear pixel, so a fully opaque tint need not blend.
    void drawTexture(SDL_Texture* texture, Vector2 center, Vector2 size, float rotation, Color color,
                     bool flipX, bool flipY, bool opaque);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    const Camera& camera_;
    Rect viewport_;
    float pixelsPerUnit_;
    float cameraRotation_;
};

} // namespace sd
