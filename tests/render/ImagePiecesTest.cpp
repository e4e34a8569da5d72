#include "engine/render/ImagePieces.h"

#include <gtest/gtest.h>
#include <string>

using namespace sd;

namespace {

constexpr Rgba white{255, 255, 255, 255}, grey{255, 255, 255, 128};

// A skyline: clear above a wavy edge, white below it, a translucent pixel on the edge.
Image hills(int width, int height) {
    Image image(width, height);
    for (int x = 0; x < width; ++x) {
        int top = height / 3 + int(height / 4.0 * std::sin(x * 0.15));
        image.setPixel(x, top, grey);
        for (int y = top + 1; y < height; ++y)
            image.setPixel(x, y, white);
    }
    return image;
}

Image specks(int width, int height) {
    Image image(width, height);
    image.setPixel(3, 4, grey);
    image.setPixel(width - 1, height - 1, white);
    image.setPixel(width / 2, height / 2, Rgba{0, 0, 0, 1});
    return image;
}

} // namespace

// Left-out pixels must be clear with every neighbour that filtering reads, plain pieces must be one colour
// with that ring, and pieces must not overlap: drawing them then gives the whole's pixels.
TEST(ImagePiecesTest, PiecesCoverEveryPixelFilteringCanSee) {
    struct Case {
        std::string name;
        Image image;
        int cell;
    };
    const Case cases[] = {
        {"hills", hills(100, 37), 8},       {"hills in small cells", hills(64, 40), 3},
        {"specks", specks(29, 21), 8},      {"smaller than a cell", specks(5, 6), 8},
        {"plain", Image(24, 16, white), 8}, {"clear", Image(24, 16), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image& image = c.image;
        std::vector<ImagePiece> pieces = imagePieces(image, c.cell);
        std::vector<int> covered(std::size_t(image.width() * image.height()));
        for (const ImagePiece& p : pieces) {
            ASSERT_FALSE(p.box.empty());
            ASSERT_TRUE(p.box.x >= 0 && p.box.y >= 0 && p.box.x + p.box.width <= image.width() &&
                        p.box.y + p.box.height <= image.height());
            for (int y = p.box.y; y < p.box.y + p.box.height; ++y)
                for (int x = p.box.x; x < p.box.x + p.box.width; ++x)
                    ++covered[std::size_t(y * image.width() + x)];
            if (!p.plain) continue;
            for (int y = std::max(p.box.y - 1, 0); y < std::min(p.box.y + p.box.height + 1, image.height());
                 ++y)
                for (int x = std::max(p.box.x - 1, 0); x < std::min(p.box.x + p.box.width + 1, image.width());
                     ++x)
                    ASSERT_EQ(image.pixel(x, y), *p.plain) << "plain piece at " << x << "," << y;
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                int n = covered[std::size_t(y * image.width() + x)];
                ASSERT_LE(n, 1) << "drawn twice at " << x << "," << y;
                if (n == 1) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        ASSERT_EQ(image.pixel(x + dx, y + dy).a, 0)
                            << "left out next to ink at " << x << "," << y;
            }
    }
}

TEST(ImagePiecesTest, NeighboursOfOneKindMergeAndClearOnesAreLeftOut) {
    EXPECT_TRUE(imagePieces(Image(40, 24), 8).empty());
    std::vector<ImagePiece> plain = imagePieces(Image(40, 24, white), 8);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ((std::array{plain[0].box.x, plain[0].box.y, plain[0].box.width, plain[0].box.height}),
              (std::array{0, 0, 40, 24}));
    EXPECT_EQ(plain[0].plain, white);

    // The lower half white: a plain piece under the two rows of squares whose ring reaches across the edge,
    // merged into one mixed piece; the clear top left out.
    Image half(40, 32);
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            half.setPixel(x, y, white);
    std::vector<ImagePiece> pieces = imagePieces(half, 8);
    ASSERT_EQ(pieces.size(), 2u);
    int plainArea = 0, mixedArea = 0;
    for (const ImagePiece& p : pieces)
        (p.plain ? plainArea : mixedArea) += p.box.width * p.box.height;
    EXPECT_EQ(plainArea, 40 * 8);
    EXPECT_EQ(mixedArea, 40 * 16);
}

// Each quad must land where its texels lay when the whole texture was drawn, flipped or not, and
// neighbours must meet on the very same coordinate.
TEST(ImagePiecesTest, QuadsLandWhereTheirTexelsLayInTheWhole) {
    const Rect whole{100.3f, 50.7f, 333.1f, 201.9f};
    const Vector2 texture{64, 32};
    const std::vector<ImagePiece> pieces{
        {{0, 0, 24, 32}, std::nullopt}, {{24, 0, 40, 16}, std::nullopt}, {{24, 16, 40, 16}, white}};
    const Rect everything{-1e6f, -1e6f, 2e6f, 2e6f};
    for (auto [flipX, flipY] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "flip " << flipX << flipY);
        PieceQuads q = pieceQuads(pieces, whole, texture, flipX, flipY, white, everything);
        ASSERT_EQ(q.textured.size(), 2u);
        ASSERT_EQ(q.plain.size(), 1u);
        for (const PieceQuads::Textured& t : q.textured)
            for (const QuadCorner& c : {t.topLeft, t.bottomRight}) {
                EXPECT_FLOAT_EQ(c.position.x, whole.x + (flipX ? 1 - c.uv.x : c.uv.x) * whole.width);
                EXPECT_FLOAT_EQ(c.position.y, whole.y + (flipY ? 1 - c.uv.y : c.uv.y) * whole.height);
            }
        const PieceQuads::Textured &left = q.textured[0], &top = q.textured[1];
        const PieceQuads::Plain& bottom = q.plain[0];
        // Shared edges: the left piece's inner side and the right ones' outer side; the two right ones.
        const float leftInner = flipX ? left.topLeft.position.x : left.bottomRight.position.x;
        const float rightOuter = flipX ? top.bottomRight.position.x : top.topLeft.position.x;
        EXPECT_EQ(leftInner, rightOuter);
        EXPECT_EQ(flipY ? top.topLeft.position.y : top.bottomRight.position.y,
                  flipY ? bottom.bottomRight.y : bottom.topLeft.y);
        EXPECT_EQ(bottom.color, white);
    }
}

TEST(ImagePiecesTest, FillsOnlyWhereExactAndQuadsOnlyWhereVisible) {
    const Rect whole{0, 0, 640, 320};
    const std::vector<ImagePiece> pieces{{{0, 0, 32, 32}, Rgba{200, 100, 0, 255}}, {{32, 0, 32, 32}, white}};
    // A tint byte of neither 0 nor 255 against a texel byte of neither: the renderer's product rounds its
    // own way, so that piece is drawn from the texture.
    PieceQuads q = pieceQuads(pieces, whole, {64, 32}, false, false, Rgba{255, 128, 255, 176}, whole);
    ASSERT_EQ(q.plain.size(), 1u);
    EXPECT_EQ(q.plain[0].color, (Rgba{255, 128, 255, 176}));
    EXPECT_EQ(q.textured.size(), 1u);
    EXPECT_EQ(exactTint(Rgba{200, 100, 0, 255}, Rgba{255, 255, 255, 176}), (Rgba{200, 100, 0, 176}));
    EXPECT_FALSE(exactTint(Rgba{200, 100, 0, 255}, Rgba{255, 128, 255, 255}));

    // Only the right half shows: the left piece is not drawn at all; a view ending on its edge shows none.
    EXPECT_EQ(pieceQuads(pieces, whole, {64, 32}, false, false, white, {400, 0, 500, 320}).plain.size(), 1u);
    EXPECT_TRUE(pieceQuads(pieces, whole, {64, 32}, false, false, white, {640, 0, 100, 320}).plain.empty());
}
