#pragma once

#include "engine/render/ImagePieces.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sd {

// Drawn smaller than this many screen pixels, a sprite's pieces would only cost more vertices than its
// clear and plain parts save.
constexpr float piecesFromArea = 128 * 128;

// Whether the renderer interpolates texture coordinates per pixel, so that parts of a texture can stand in
// for it. SDL's software renderer rounds every copy to whole pixels: a part drawn alone would land a little
// off.
bool drawsTextureParts(SDL_Renderer* renderer);

// Draws a texture's pieces (imagePieces) where they lie when the whole texture is drawn over `whole`
// (flipped as told), those overlapping `visible` only: textured ones tinted `tint`, plain ones as fills, in
// one renderer call per blend mode. `opaque`: the texture has no clear pixel, so with an opaque tint nothing
// needs blending. Only for renderers that interpolate texture coordinates per pixel.
void drawPieces(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<ImagePiece>& pieces,
                Rect whole, bool flipX, bool flipY, Rgba tint, bool opaque, Rect visible);

} // namespace sd
