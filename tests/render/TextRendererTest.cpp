/*
 * Checks text from measuring to drawn pixels. Some tests draw a label through an overlay and count
 * bright pixels in the captured frame, while others ask the canvas for sizes or the text renderer
 * for its cached textures. The last one reads those textures back through SDL to compare their
 * real alpha with the ink boxes stored beside them. The missing-font test builds its own engine
 * and renderer, since the font folder has to be set before the renderer is constructed.
 */
#include "RenderFixture.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <utility>

using namespace sd;
using namespace sd::test;

namespace {

// Counts bright pixels inside a rectangle given in canvas units. The captured image is half the
// canvas size, hence the division: {200, 200, 800, 120} reads x 100 to 499 and y 100 to 159. The
// rectangle has to lie within the image, as nothing is clipped here.
int litPixels(const Image& image, Rect canvasRect) {
    int lit = 0;
    for (int y = int(canvasRect.y / 2); y < int((canvasRect.y + canvasRect.height) / 2); ++y)
        for (int x = int(canvasRect.x / 2); x < int((canvasRect.x + canvasRect.width) / 2); ++x)
            lit += image.pixel(x, y).r > 128;
    return lit;
}

} // namespace

TEST_F(RenderFixture, CyrillicTextRendersGlyphs) {
    makeCamera();
    Rect box{200, 200, 800, 120};
    renderer.addOverlay(
        [box](Canvas2D& canvas) { canvas.drawText(textDraw("Привет, мир", box, 64, Color::white())); });
    Image image = frame();
    EXPECT_GT(litPixels(image, box), 300);
    // This strip starts 20 units below the box, which ends at y 320, so text spilling out
    // downwards would show up in it.
    EXPECT_EQ(litPixels(image, {200, 340, 800, 100}), 0);
    EXPECT_GT(renderer.canvas().measureText("Привет, мир", 64, false).x, 200);
}

TEST_F(RenderFixture, MeasureFollowsLengthSizeAndWrapping) {
    Canvas2D& canvas = renderer.canvas();
    Vector2 short_ = canvas.measureText("Play", 40, false);
    Vector2 long_ = canvas.measureText("Play again", 40, false);
    EXPECT_GT(long_.x, short_.x);
    EXPECT_EQ(long_.y, short_.y);
    // Doubling the size should about double the width; 1.8 leaves room for glyph widths being
    // rounded.
    EXPECT_GT(canvas.measureText("Play", 80, false).x, short_.x * 1.8f);
    EXPECT_GT(canvas.measureText("Play", 40, true).x, short_.x);

    // The last argument is the width to wrap at. The six words need at least three lines to fit
    // into 200.
    Vector2 wrapped = canvas.measureText("one two three four five six", 40, false, 200);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, short_.y * 3);
    EXPECT_EQ(canvas.measureText("a\nb", 40, false).y, short_.y * 2);
    EXPECT_EQ(canvas.measureText("", 40, false), Vector2{});
}

TEST_F(RenderFixture, StringCacheStaysWithinItsBound) {
    TextRenderer& text = renderer.text();
    const TextTexture* first = text.render("cached", 30, false, 0, 0, TextAlign::Left);
    // The same pointer coming back shows that the string was not rendered again.
    EXPECT_EQ(text.render("cached", 30, false, 0, 0, TextAlign::Left), first);
    EXPECT_NE(text.render("cached", 30, false, 2, 0, TextAlign::Left), first) << "outline is part of the key";
    // Adds more distinct strings than the cache holds. The entry behind first may be dropped on
    // the way, so first is not used after this.
    for (std::size_t i = 0; i < TextRenderer::cacheLimit + 20; ++i)
        text.render(std::to_string(i), 20, false, 0, 0, TextAlign::Left);
    EXPECT_EQ(text.cachedCount(), TextRenderer::cacheLimit);
}

TEST(TextRendererTest, MissingFontIsReportedOnceAndTextDrawsNothing) {
    Engine engine;
    // Has to exist before the renderer, whose constructor writes the message about the fonts.
    LogCapture log;
    RendererSettings settings;
    settings.window = {320, 180, true};
    settings.fontFolder = "/nonexistent/fonts";
    Renderer renderer(settings);
    EXPECT_TRUE(log.contains("fonts-dejavu-core"));
    EXPECT_FALSE(renderer.text().available());
    renderer.addOverlay([](Canvas2D& canvas) {
        canvas.drawText(textDraw("Hello", {0, 0, 1920, 1080}, 200, Color::white()));
    });
    renderer.renderFrame(engine.scenes().loaded());
    Image image = renderer.capture();
    EXPECT_EQ(image.pixel(160, 90), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(renderer.canvas().measureText("Hello", 40, false), Vector2{});
}

// Only the inked part of a label's textures is drawn: every pixel with any ink must lie inside it, a pixel
// in from its edges inside the texture (the ring filtering reads), and the empty line spacing must be left
// out.
TEST_F(RenderFixture, TextInkHoldsEveryInkedPixel) {
    const TextTexture* label = renderer.text().render("Ag|", 60, true, 4, 0, TextAlign::Left);
    ASSERT_TRUE(label && label->outline);
    SDL_Renderer* sdl = renderer.window().sdlRenderer();
    for (auto [texture, ink] :
         {std::pair{label->fill, label->fillInk}, std::pair{label->outline, label->outlineInk}}) {
        // Clears to transparent, so that any alpha read back comes from the texture.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Without blending, the texture's alpha is copied as it is. Colour and alpha modulation
        // stay set on a texture between draws, so they are put back to neutral first, and blending
        // is restored afterwards because the cache still holds this texture.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_Rect whole{0, 0, label->width, label->height};
        SDL_RenderCopy(sdl, texture, nullptr, &whole);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        Image drawn(label->width, label->height);
        ASSERT_EQ(SDL_RenderReadPixels(sdl, &whole, SDL_PIXELFORMAT_RGBA32, drawn.data(), drawn.pitch()), 0);
        int inked = 0, outside = 0;
        for (int y = 0; y < label->height; ++y)
            for (int x = 0; x < label->width; ++x) {
                if (drawn.pixel(x, y).a == 0) continue;
                ++inked;
                // The ring stops at the texture's edges.
                int x0 = ink.x > 0 ? ink.x + 1 : 0, y0 = ink.y > 0 ? ink.y + 1 : 0;
                // The right and bottom bounds are exclusive. With ink.x 3 and width 10 in a wider
                // texture, ink may lie at x 4 to 11, which leaves columns 3 and 12 for the ring.
                int x1 = ink.x + ink.width < label->width ? ink.x + ink.width - 1 : label->width;
                int y1 = ink.y + ink.height < label->height ? ink.y + ink.height - 1 : label->height;
                outside += x < x0 || y < y0 || x >= x1 || y >= y1;
            }
        EXPECT_GT(inked, 100);
        EXPECT_EQ(outside, 0);
        EXPECT_LT(ink.height, label->height) << "line spacing is left out";
    }
    EXPECT_EQ(renderer.text().render(" ", 60, true, 4, 0, TextAlign::Left)->fillInk.width, 0) << "no ink";
}
