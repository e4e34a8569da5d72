#pragma once

#include "engine/render/ImagePieces.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sd {

// Draws the quads of pieceQuads: textured ones from `texture` tinted `tint`, plain ones as fills, in one
// renderer call per blend mode. `opaque`: the texture has no clear pixel, so with an opaque tint nothing
// needs blending.
void drawPieceQuads(SDL_Renderer* renderer, SDL_Texture* texture, const PieceQuads& quads, Rgba tint,
                    bool opaque);

} // namespace sd
