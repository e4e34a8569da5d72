#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Image.h"

#include <optional>
#include <vector>

namespace sd {

// A part of an image that can be drawn in place of its share of the whole. `plain`: the one colour of the
// part's pixels and of the ring of pixels around it that filtering reads, so it can be drawn as a fill.
struct ImagePiece {
    PixelBox box;
    std::optional<Rgba> plain;
};

// The image cut into squares of `cell` pixels, neighbours of one kind merged into rectangles. Squares whose
// pixels and ring are all clear are left out: filtering reads only clear pixels there, so drawing them
// changes nothing. Drawing every piece where it lay in the whole gives the whole's pixels.
std::vector<ImagePiece> imagePieces(const Image& image, int cell);

// The corner of a screen quad: where it lands, and the point of the texture (0-1) it shows.
struct QuadCorner {
    Vector2 position, uv;
};
// The quads of the pieces of a texture `textureSize` pixels drawn whole over `whole` (screen; flipped as
// told), where they overlap `visible`: textured pieces, and plain ones with their fill colour. Neighbours
// share their edges bit for bit, so no pixel falls between them or is drawn twice.
struct PieceQuads {
    struct Textured {
        QuadCorner topLeft, bottomRight;
    };
    struct Plain {
        Vector2 topLeft, bottomRight;
        Rgba color;
    };
    std::vector<Textured> textured;
    std::vector<Plain> plain;
};
// `tint` multiplies the texels as the renderer multiplies them (bytes as fractions of 255); a plain piece
// whose product the fill cannot give exactly is drawn textured.
PieceQuads pieceQuads(const std::vector<ImagePiece>& pieces, Rect whole, Vector2 textureSize, bool flipX,
                      bool flipY, Rgba tint, Rect visible);

// The fill colour that gives what a filtered texel `texel` tinted `tint` gives: exact when each channel's
// texel or tint byte is 0 or 255 (the tint byte 255), else none.
std::optional<Rgba> exactTint(Rgba texel, Rgba tint);

} // namespace sd
