/*
 * Checks the path from sprite definitions to pixels, in two halves. The first half feeds
 * hand-built shapes straight to the rasterizer and reads chosen pixels back. The second goes
 * through the renderer's sprite library, which takes definitions from JSON, images or functions
 * that make an image, and answers lookups by name with a size, a texture, an image or drawing
 * traits. Where a message is expected, a log capture is created before the call that should write
 * it.
 */
#include "RenderFixture.h"
#include <array>
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/render/ShapeRasterizer.h"

using namespace sd;
using namespace sd::test;

namespace {

// Wraps one shape in a square sprite. At the default size of 64 the middle is (32, 32), the point
// from which the tests below count their distances.
SpriteDefinition single(SpriteShape shape, int size = 64) {
    SpriteDefinition d;
    d.width = d.height = size;
    d.shapes = {std::move(shape)};
    return d;
}

} // namespace

// The circle's edge lies 20 pixels from the middle and its outline takes up the last 4 of them,
// distances 16 to 20. Going up from (32, 32), 18 pixels lands in the middle of that band and 23 is
// clear of the edge.
TEST(ShapeRasterizerTest, EdgesAreAntiAliasedAndOutlinesSitInside) {
    SpriteShape circle;
    circle.type = "circle";
    circle.radius = 20;
    circle.fill = Color::hex(0x00FF00);
    circle.outline = Color::hex(0xFF0000);
    circle.outlineWidth = 4;
    Image image = ShapeRasterizer::rasterize(single(circle));

    EXPECT_EQ(image.pixel(32, 32), (Rgba{0, 255, 0, 255})) << "fill inside";
    EXPECT_EQ(image.pixel(32, 32 - 18), (Rgba{255, 0, 0, 255})) << "outline band inside the edge";
    EXPECT_EQ(image.pixel(32, 32 - 23).a, 0) << "nothing outside";
    // A pixel the edge crosses is partly covered.
    int partial = 0;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            partial += image.pixel(x, y).a > 0 && image.pixel(x, y).a < 255;
    // The edge is about 126 pixels long (2 * pi * 20), so a smooth one crosses far more than 40
    // pixels, while a hard-edged circle would give none.
    EXPECT_GT(partial, 40);
}

TEST(ShapeRasterizerTest, FadedOutlineEasesToClearWithoutSteps) {
    SpriteShape box;
    // A clear fill leaves the outline as the only source of alpha, so the values read below are
    // the fade itself. Type and rect keep their defaults, which make a box reaching the sprite's
    // left edge.
    box.fill = Color::clear();
    box.outline = Color::hex(0x000000);
    box.outlineWidth = 24;
    box.outlineFade = true;
    Image image = ShapeRasterizer::rasterize(single(box));

    // Along a row from the left edge to the middle: strong at the edge, falling at every pixel, clear inside.
    EXPECT_GT(image.pixel(0, 32).a, 240);
    // Two pixels past the 24 that the outline covers.
    EXPECT_EQ(image.pixel(26, 32).a, 0);
    int steepest = 0;
    for (int x = 1; x <= 24; ++x) {
        int a = image.pixel(x, 32).a, before = image.pixel(x - 1, 32).a;
        EXPECT_LE(a, before) << "at x " << x;
        steepest = std::max(steepest, before - a);
    }
    // Falling from 255 to 0 over 24 pixels averages about 11 a pixel. The limit of 20 leaves room
    // for a curve that is steeper in its middle, but not for a sudden drop.
    EXPECT_LT(steepest, 20) << "no step along the fade";
    // Where the fade ends it has flattened out, so its inner edge draws no line.
    EXPECT_LE(image.pixel(22, 32).a - image.pixel(23, 32).a, steepest / 4);
}

TEST(ShapeRasterizerTest, ShapesCoverTheirInsideOnly) {
    // One shape as JSON, with a pixel it must cover fully and one it must leave untouched.
    struct Case {
        const char* name;
        Json shape;
        Vector2 inside, outside;
    };
    // The outside points sit where a wrong shape would still draw. The rect spans x 10 to 30 and y
    // 10 to 50, so (35, 20) is just right of it. The star's (46, 12) is about 24 from the middle,
    // within the outer radius of 30 but between two points. The arc's two pixels are both 20 from
    // the middle, one above and one below, so only the angles tell them apart; angle 0 points up.
    const Case cases[] = {
        {"roundedBox corner is cut", Json{{"type", "roundedBox"}, {"radius", 20}}, {32, 32}, {1, 1}},
        {"box in a rect", Json{{"type", "roundedBox"}, {"rect", {10, 10, 20, 40}}}, {12, 45}, {35, 20}},
        {"capsule",
         Json{{"type", "capsule"}, {"from", {10, 10}}, {"to", {50, 50}}, {"radius", 5}},
         {30, 30},
         {50, 10}},
        {"polygon", Json{{"type", "polygon"}, {"points", {{0, 0}, {64, 0}, {0, 64}}}}, {10, 10}, {50, 50}},
        {"star notch",
         Json{{"type", "star"}, {"radius", 30}, {"innerRadius", 10}},
         {32, 12},
         {32 + 14, 32 - 20}},
        {"arc upper half",
         Json{{"type", "arc"}, {"radius", 20}, {"thickness", 6}, {"startAngle", -90}, {"endAngle", 90}},
         {32, 12},
         {32, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteShape shape;
        LoadContext context;
        // Loading through the codec tests the JSON field names as well, and fields a case leaves
        // out keep the shape's defaults.
        FieldCodec<SpriteShape>::load(shape, c.shape, context);
        Image image = ShapeRasterizer::rasterize(single(shape));
        EXPECT_EQ(image.pixel(int(c.inside.x), int(c.inside.y)).a, 255);
        EXPECT_EQ(image.pixel(int(c.outside.x), int(c.outside.y)).a, 0);
    }
}

TEST(ShapeRasterizerTest, GradientRunsAlongItsAngleAndUnknownShapesAreSkipped) {
    SpriteShape box;
    box.fill = Color::hex(0x000000);
    box.gradientTo = Color::hex(0xFFFFFF);
    box.gradientAngle = 90; // bottom to top
    // The unknown shape is added after the box, so the gradient checks also show that skipping it
    // leaves the earlier shape intact.
    SpriteDefinition d = single(box);
    SpriteShape odd;
    odd.type = "hexagon";
    d.shapes.push_back(odd);
    LogCapture log;
    Image image = ShapeRasterizer::rasterize(d);
    EXPECT_LT(image.pixel(32, 62).r, 10);
    EXPECT_GT(image.pixel(32, 1).r, 245);
    // Over 64 rows the red value changes by about 4 a row, so a tolerance of 6 allows the midpoint
    // to be off by about a row and a half.
    EXPECT_NEAR(image.pixel(32, 32).r, 128, 6);
    EXPECT_TRUE(log.contains("hexagon"));
}

TEST_F(RenderFixture, LibraryLoadsDefinitionsAndSkipsBadOnes) {
    LogCapture log;
    Json document = Json::parse(R"({"sprites": [
        {"name": "good", "width": 16, "height": 8, "shapes": [{"type": "roundedBox", "fill": "#FF0000"}]},
        {"width": 16, "height": 16},
        {"name": "huge", "width": 100000, "height": 1},
        {"name": "typo", "width": "wide"}
    ]})");
    SpriteLibrary& sprites = renderer.sprites();
    // The entry without a name and the one 100000 wide are refused, and neither stops the entries
    // after it from loading.
    EXPECT_EQ(sprites.loadDefinitions(document, "test.json"), 2); // "typo" keeps the default size
    EXPECT_EQ(sprites.size("good"), (Vector2{16, 8}));
    EXPECT_EQ(sprites.image("good")->pixel(3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_FALSE(sprites.contains("huge"));
    EXPECT_TRUE(log.contains("test.json"));

    // Three lookups of the same unknown name follow, two for the texture and one for the size.
    // Each gives an empty answer, and together they may add only one line to the log.
    EXPECT_EQ(sprites.texture("missing"), nullptr);
    EXPECT_EQ(sprites.size("missing"), Vector2{});
    sprites.texture("missing");
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("\"missing\"") != std::string::npos; }),
              1)
        << "an unknown name is reported once";
}

TEST_F(RenderFixture, GeneratedSpritesAreMadeOnceOnFirstUseAndCanBeReplaced) {
    SpriteLibrary& sprites = renderer.sprites();
    int calls = 0;
    // The function counts its own runs: none on registering, then one that serves both the texture
    // and the size lookup.
    sprites.add("item", [&calls] {
        ++calls;
        return Image(4, 2, Rgba{1, 2, 3, 255});
    });
    EXPECT_EQ(calls, 0);
    EXPECT_NE(sprites.texture("item"), nullptr);
    EXPECT_EQ(sprites.size("item"), (Vector2{4, 2}));
    EXPECT_EQ(calls, 1);

    // Adding under a name already in use must also drop what was made for it before, or the size
    // would still be 4 by 2.
    sprites.addFromImage("item", Image(8, 8, Rgba{9, 9, 9, 255}));
    EXPECT_EQ(sprites.size("item"), (Vector2{8, 8}));
    LogCapture log;
    // A function that returns an empty image gives no texture, and the log names the sprite.
    sprites.add("nothing", [] { return Image(); });
    EXPECT_EQ(sprites.texture("nothing"), nullptr);
    EXPECT_TRUE(log.contains("nothing"));
}

TEST_F(RenderFixture, EveryShippedSpriteDrawsSomething) {
    LogCapture log;
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(contentPath("sprites"))) {
        auto document = readJsonFile(file.path());
        // Stops the test here, because the loop below dereferences the document.
        ASSERT_TRUE(document) << file.path();
        for (const Json& sprite : (*document)["sprites"])
            names.push_back(sprite["name"]);
    }
    for (const char* required : {"white", "circle", "panel", "bar-background", "bar-fill", "lock", "coin",
                                 "star", "arrow", "close", "check", "sound-on", "sound-off", "slowmotion-on",
                                 "slowmotion-off", "play", "ground", "button-green"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
    for (const std::string& name : names) {
        const Image* image = renderer.sprites().image(name);
        ASSERT_NE(image, nullptr) << name;
        // Drawn pixels, not only opaque ones: a vignette is translucent by design.
        int drawn = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                drawn += image->pixel(x, y).a > 0;
        // At least a tenth of the area has to be drawn: for a 64 by 64 sprite, more than 409
        // pixels.
        EXPECT_GT(drawn, image->width() * image->height() / 10) << name;
    }
    // The message after << is only evaluated when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(RenderFixture, PlainAreasAreFoundOnlyWhereEveryPixelMatches) {
    SpriteLibrary& sprites = renderer.sprites();
    Image odd(6, 6, Rgba{10, 20, 30, 255});
    // A single corner pixel, one step of alpha away from the rest, is enough to make the image
    // neither plain nor opaque.
    odd.setPixel(5, 0, Rgba{10, 20, 30, 254});
    sprites.addFromImage("plain", Image(6, 6, Rgba{10, 20, 30, 255}));
    sprites.addFromImage("odd", odd);
    EXPECT_EQ(sprites.drawable("plain").traits.plain, (Rgba{10, 20, 30, 255}));
    EXPECT_FALSE(sprites.drawable("odd").traits.plain);
    EXPECT_FALSE(sprites.drawable("plain").traits.plainCentre) << "no border, no centre";
    EXPECT_FALSE(sprites.drawable("missing").traits.plain);
    EXPECT_TRUE(sprites.drawable("plain").traits.opaque);
    EXPECT_FALSE(sprites.drawable("odd").traits.opaque) << "one pixel of alpha 254";

    // The inked part: the pixels with any alpha and a ring of one around them, kept inside the sprite.
    Image speck(8, 8);
    speck.setPixel(3, 4, Rgba{255, 255, 255, 1});
    speck.setPixel(7, 7, Rgba{255, 255, 255, 255});
    sprites.addFromImage("speck", speck);
    // The two pixels span x 3 to 7 and y 4 to 7. A ring of one makes that 2 to 8 and 3 to 8, and
    // cutting at the sprite's edge leaves 2 to 7 and 3 to 7: 6 wide and 5 high. Alpha 1 already
    // counts as ink.
    PixelBox ink = sprites.drawable("speck").traits.ink;
    EXPECT_EQ((std::array{ink.x, ink.y, ink.width, ink.height}), (std::array{2, 3, 6, 5}));
    EXPECT_TRUE(sprites.drawable("missing").traits.ink.empty());

    // A framed box: plain inside the frame; a frame as wide as the border reaches the ring of pixels that
    // filtering reads around the centre, so that centre is not plain.
    for (float outline : {8.f, 16.f}) {
        // The second round replaces the first under the same name, so the traits have to be worked
        // out afresh.
        sprites.add("framed", framedBox(outline));
        SCOPED_TRACE(outline);
        EXPECT_FALSE(sprites.drawable("framed").traits.plain);
        EXPECT_EQ(sprites.drawable("framed").traits.plainCentre.has_value(), outline < 16);
    }
}
