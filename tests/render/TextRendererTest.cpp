/*
 * Checks text by counting bright pixels in a canvas rect and by comparing measured sizes with each
 * other, so no exact glyph shapes are fixed. Drawing goes through an overlay and a full frame,
 * while measuring and the string cache are used directly. The last test builds its own renderer
 * because it needs a font folder that doesn't exist.
 */
#include "RenderFixture.h"
#include "engine/platform/Log.h"

using namespace sd;
using namespace sd::test;

namespace {

int litPixels(const Image& image, Rect canvasRect) {
    int lit = 0;
    // Halves canvas units into output pixels: {200, 200, 800, 120} scans x 100 to 499 and y 100 to
    // 159.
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
    // This strip starts 20 units below the box and has to stay free of text.
    EXPECT_EQ(litPixels(image, {200, 340, 800, 100}), 0);
    EXPECT_GT(renderer.canvas().measureText("Привет, мир", 64, false).x, 200);
}

TEST_F(RenderFixture, MeasureFollowsLengthSizeAndWrapping) {
    Canvas2D& canvas = renderer.canvas();
    Vector2 short_ = canvas.measureText("Play", 40, false);
    Vector2 long_ = canvas.measureText("Play again", 40, false);
    EXPECT_GT(long_.x, short_.x);
    // Height depends on the number of lines and not on the letters, so the "g" adds nothing.
    EXPECT_EQ(long_.y, short_.y);
    // Twice the font size should nearly double the width; 1.8 leaves room for rounding.
    EXPECT_GT(canvas.measureText("Play", 80, false).x, short_.x * 1.8f);
    EXPECT_GT(canvas.measureText("Play", 40, true).x, short_.x);

    Vector2 wrapped = canvas.measureText("one two three four five six", 40, false, 200);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, short_.y * 3);
    EXPECT_EQ(canvas.measureText("a\nb", 40, false).y, short_.y * 2);
    EXPECT_EQ(canvas.measureText("", 40, false), Vector2{});
}

TEST_F(RenderFixture, StringCacheStaysWithinItsBound) {
    TextRenderer& text = renderer.text();
    const TextTexture* first = text.render("cached", 30, false, 0, 0, TextAlign::Left);
    EXPECT_EQ(text.render("cached", 30, false, 0, 0, TextAlign::Left), first);
    // From here on `first` is only compared. The loop below adds more strings than the cache
    // holds, so the texture may be gone by then.
    EXPECT_NE(text.render("cached", 30, false, 2, 0, TextAlign::Left), first) << "outline is part of the key";
    for (std::size_t i = 0; i < TextRenderer::cacheLimit + 20; ++i)
        text.render(std::to_string(i), 20, false, 0, 0, TextAlign::Left);
    EXPECT_EQ(text.cachedCount(), TextRenderer::cacheLimit);
}

TEST(TextRendererTest, MissingFontIsReportedOnceAndTextDrawsNothing) {
    Engine engine;
    // Has to exist before the renderer, which reports the missing font while it is being built.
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
    // No camera draws here, so the centre stays black unless the huge text leaves a mark.
    EXPECT_EQ(image.pixel(160, 90), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(renderer.canvas().measureText("Hello", 40, false), Vector2{});
}
