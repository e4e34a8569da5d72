/*
 * Splits an image into rectangles by how cheaply they can be drawn, then turns those into screen
 * quads. imagePieces classifies squares with squareAt, merges equal ones along a row and then
 * downwards, and drops the clear ones. pieceQuads places the remaining pieces on the screen, using
 * exactTint to decide whether a one-colour piece becomes a fill or stays textured.
 */
#include "engine/render/ImagePieces.h"

#include <algorithm>

namespace sd {
namespace {

enum class SquareKind { clear, plain, mixed };

struct Square {
    SquareKind kind = SquareKind::mixed;
    Rgba color;
    // Merging relies on this: plain squares match only with the same colour, while clear and mixed
    // ones carry the default colour and match their own kind.
    bool operator==(const Square&) const = default;
};

// What a square [x0, x1) x [y0, y1) and its ring of one pixel (kept inside the image) hold.
Square squareAt(const Image& image, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, image.width());
    y1 = std::min(y1 + 1, image.height());
    const Rgba first = image.pixel(x0, y0);
    bool clear = true, plain = true;
    // Stops after the row that rules out both clear and plain, since nothing further can change
    // the result.
    for (int y = y0; y < y1 && (clear || plain); ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba p = image.pixel(x, y);
            clear = clear && p.a == 0;
            plain = plain && p == first;
        }
    // Tested before plain, so fully transparent pixels count as clear even when their hidden
    // colours differ.
    if (clear) return {SquareKind::clear, {}};
    if (plain) return {SquareKind::plain, first};
    return {};
}

} // namespace

std::vector<ImagePiece> imagePieces(const Image& image, int cell) {
    std::vector<ImagePiece> pieces;
    // A cell size of zero or less would keep the loops below from advancing.
    if (image.empty() || cell <= 0) return pieces;
    const int w = image.width(), h = image.height();
    struct Open {
        PixelBox box;
        Square what;
        bool extended;
    };
    // Between rows this holds the rectangles whose bottom edge is the top of the next row; clear
    // ones are tracked too and dropped on closing.
    std::vector<Open> open;
    auto close = [&](const Open& o) {
        if (o.what.kind != SquareKind::clear)
            pieces.push_back(
                {o.box, o.what.kind == SquareKind::plain ? std::optional(o.what.color) : std::nullopt});
    };
    for (int y0 = 0; y0 < h; y0 += cell) {
        const int y1 = std::min(y0 + cell, h);
        for (Open& o : open)
            o.extended = false;
        std::vector<Open> started;
        for (int x0 = 0; x0 < w;) {
            // A run of squares of one kind along the row.
            const Square what = squareAt(image, x0, y0, std::min(x0 + cell, w), y1);
            int x1 = std::min(x0 + cell, w);
            while (x1 < w && squareAt(image, x1, y0, std::min(x1 + cell, w), y1) == what)
                x1 = std::min(x1 + cell, w);
            // It grows the rectangle above when it spans the very same columns.
            auto above = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                return !o.extended && o.box.x == x0 && o.box.width == x1 - x0 && o.what == what;
            });
            if (above != open.end()) {
                // With cells of 4 in an image 10 high, a rectangle begun at y 0 grows to heights
                // 4, 8 and 10.
                above->box.height = y1 - above->box.y;
                above->extended = true;
            } else {
                started.push_back({{x0, y0, x1 - x0, y1 - y0}, what, true});
            }
            x0 = x1;
        }
        // A rectangle not extended in this row can never grow again, so it is emitted now. Pieces
        // therefore come out in order of closing, not of position.
        std::vector<Open> kept;
        for (const Open& o : open)
            if (o.extended)
                kept.push_back(o);
            else
                close(o);
        kept.insert(kept.end(), started.begin(), started.end());
        open = std::move(kept);
    }
    // Rectangles that reach the last row have had no later row to close them.
    for (const Open& o : open)
        close(o);
    return pieces;
}

std::optional<Rgba> exactTint(Rgba texel, Rgba tint) {
    // The renderer multiplies bytes as fractions of 255: exact when either side is 0 or 255.
    auto exact = [](unsigned t, unsigned by) { return t == 0 || t == 255 || by == 255; };
    // Texel 100 with tint 255 stays 100 and texel 255 with tint 80 gives 80, but 100 with 80 has
    // no whole-byte product and returns none.
    if (!exact(texel.r, tint.r) || !exact(texel.g, tint.g) || !exact(texel.b, tint.b) ||
        !exact(texel.a, tint.a))
        return std::nullopt;
    auto times = [](unsigned t, unsigned by) { return std::uint8_t(t * by / 255); };
    return Rgba{times(texel.r, tint.r), times(texel.g, tint.g), times(texel.b, tint.b),
                times(texel.a, tint.a)};
}

PieceQuads pieceQuads(const std::vector<ImagePiece>& pieces, Rect whole, Vector2 textureSize, bool flipX,
                      bool flipY, Rgba tint, Rect visible) {
    PieceQuads quads;
    // Written as a negated comparison so that NaN is turned away as well as zero and negative
    // sizes, before the divisions.
    if (!(textureSize.x > 0) || !(textureSize.y > 0)) return quads;
    const float sx = whole.width / textureSize.x, sy = whole.height / textureSize.y;
    // One expression per texel line, so neighbouring pieces meet on the same float.
    auto edgeX = [&](int x) { return whole.x + (flipX ? textureSize.x - float(x) : float(x)) * sx; };
    auto edgeY = [&](int y) { return whole.y + (flipY ? textureSize.y - float(y) : float(y)) * sy; };
    for (const ImagePiece& piece : pieces) {
        const PixelBox& b = piece.box;
        // Texel lines at the piece's left and top on the screen, and at its right and bottom.
        const int left = flipX ? b.x + b.width : b.x, right = flipX ? b.x : b.x + b.width;
        const int top = flipY ? b.y + b.height : b.y, bottom = flipY ? b.y : b.y + b.height;
        const Vector2 p0{edgeX(left), edgeY(top)}, p1{edgeX(right), edgeY(bottom)};
        // Pieces that merely touch the visible edge are skipped, as they cover no area inside it.
        if (p1.x <= visible.x || p0.x >= visible.x + visible.width || p1.y <= visible.y ||
            p0.y >= visible.y + visible.height)
            continue;
        // A plain piece whose tinted colour is not exact falls through to the textured list
        // instead of being dropped.
        if (std::optional<Rgba> fill = piece.plain ? exactTint(*piece.plain, tint) : std::nullopt) {
            quads.plain.push_back({p0, p1, *fill});
            continue;
        }
        quads.textured.push_back({{p0, {float(left) / textureSize.x, float(top) / textureSize.y}},
                                  {p1, {float(right) / textureSize.x, float(bottom) / textureSize.y}}});
    }
    return quads;
}

} // namespace sd
