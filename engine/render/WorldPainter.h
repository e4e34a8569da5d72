#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"

#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace sd {

class Camera;

// Where the part `ink` of a texture of `textureSize` pixels lands when the whole texture is drawn over
// `whole` (flipped as told): the same texels on the same screen points. `turn` is the whole's centre,
// relative to the part, for turning it as the whole would turn.
struct TexturePart {
    Rect source, screen;
    Vector2 turn;
};
TexturePart texturePart(Rect whole, Vector2 textureSize, Rect ink, bool flipX, bool flipY);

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
    // `traits`: what the sprite's pixels allow (opaque, inked part, pieces), or null for a bare texture.
    void drawTexture(SDL_Texture* texture, Vector2 center, Vector2 size, float rotation, Color color,
                     bool flipX, bool flipY, const SpriteLibrary::Traits* traits);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    const Camera& camera_;
    Rect viewport_;
    float pixelsPerUnit_;
    float cameraRotation_;
    // The renderer interpolates texture coordinates per pixel, so parts of a texture can stand in for it.
    bool drawsParts_;
};

} // namespace sd
