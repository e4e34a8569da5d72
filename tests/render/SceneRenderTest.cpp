/*
 * Renders small scenes and overlays, then checks chosen pixels against values worked out by hand
 * from camera size, rectangle edges and blending. Fixture tests build their objects and register
 * overlay callbacks before frame(), because the callbacks run while a frame is being rendered.
 * World points are sampled through at(), overlay points through atCanvas(). Two tests do without
 * the fixture: one checks pure rectangle arithmetic, the other needs a window height of its own
 * for each case.
 */
#include "RenderFixture.h"
#include "engine/render/Png.h"
#include "engine/render/WorldPainter.h"
#include "engine/scene/Template.h"

#include <utility>

using namespace sd;
using namespace sd::test;

namespace {
// These differ from each other and from the background by far more than near() tolerates in at
// least one channel: red has 224 in its red byte, the background 32.
constexpr Color red = Color::hex(0xE03030), green = Color::hex(0x30C050), blue = Color::hex(0x3050E0);
} // namespace

// Checks the mapping twice, as numbers from worldToScreen and as rendered pixels, so a renderer
// that disagrees with the camera fails even if the camera's own maths is right.
TEST_F(RenderFixture, SpritesLandWhereTheCameraMathsPutsThem) {
    Camera& camera = makeCamera(5, {1, 0, -10});
    makeSprite("Red", {-3, 2, 0}, {2, 2}, red);
    // A child turned with its parent: a 2 x 0.5 bar becomes 0.5 wide and 2 tall.
    GameObject& parent = GameObject::create("Parent");
    parent.transform().setPosition({4, 0, 0});
    parent.transform().setEulerAngles({0, 0, 90});
    SpriteRenderer& bar = makeSprite("Bar", {0, 0, 0}, {2, 0.5f}, green, &parent.transform());
    // Replaces the world position given to makeSprite. The parent's quarter turn takes the offset
    // (2, 0) to (0, 2), and adding the parent's (4, 0) gives (4, 2).
    bar.transform().setLocalPosition({2, 0, 0}); // world (4, 2)
    Image image = frame();

    // Camera at x = 1 with size 5: 10 units over 1080 canvas pixels, view centre at canvas (960, 540).
    EXPECT_NEAR(camera.worldToScreen({-3, 2, 0}).x, 960 - 4 * 108, 1e-3);
    EXPECT_NEAR(camera.worldToScreen({-3, 2, 0}).y, 540 - 2 * 108, 1e-3);
    EXPECT_TRUE(near(at(image, camera, {-3, 2}), red)) << at(image, camera, {-3, 2});
    EXPECT_TRUE(near(at(image, camera, {-3, 3.2f}), background));
    // The turned bar covers x 3.75 to 4.25 and y 1 to 3, so 2.8 and 1.2 lie near its two ends.
    // Unturned it would cover x 3 to 5 and y 1.75 to 2.25: both points would miss it and (4.8, 2)
    // would hit it.
    EXPECT_TRUE(near(at(image, camera, {4, 2.8f}), green)) << at(image, camera, {4, 2.8f});
    EXPECT_TRUE(near(at(image, camera, {4, 1.2f}), green));
    EXPECT_TRUE(near(at(image, camera, {4.8f, 2}), background)) << "the bar is not turned";
}

TEST_F(RenderFixture, DrawOrderFollowsSortingOrderThenDepthThenCreation) {
    struct Case {
        const char* name;
        int firstOrder;
        float firstZ;
        int secondOrder;
        float secondZ;
        bool firstOnTop;
    };
    // The camera sits at z = -10, so a smaller z is nearer: -1 is 9 units away, 3 is 13. In the
    // second case the first sprite is 15 units away and the other only 5, yet its higher sorting
    // order still puts it on top.
    const Case cases[] = {
        {"higher sorting order wins", 2, 0, 1, 0, true},
        {"sorting order beats depth", 1, 5, 0, -5, true},
        {"nearer z wins", 0, -1, 0, 3, true},
        {"farther z loses", 0, 3, 0, -1, false},
        {"later creation wins a tie", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before anything is made, so sprites of the previous case cannot cover the sampled
        // point. The camera has to be made again after it.
        engine.scenes().resetActive();
        Camera& camera = makeCamera();
        makeSprite("First", {0, 0, c.firstZ}, {2, 2}, red).sortingOrder = c.firstOrder;
        makeSprite("Second", {0, 0, c.secondZ}, {2, 2}, blue).sortingOrder = c.secondOrder;
        EXPECT_TRUE(near(at(frame(), camera, {0, 0}), c.firstOnTop ? red : blue));
    }
}

TEST_F(RenderFixture, CullingMaskAndCameraDepthDecideWhatShows) {
    Camera& low = makeCamera();
    // Mask bits stand for layer numbers: this keeps layer 0 only, so the sprite moved to layer 3
    // (bit value 8) disappears.
    low.cullingMask = 1 << 0;
    SpriteRenderer& hidden = makeSprite("Hidden", {0, 0, 0}, {2, 2}, red);
    hidden.gameObject().setLayer(3);
    EXPECT_TRUE(near(at(frame(), low, {0, 0}), background));

    // A higher camera that keeps what is below and draws only layer 3 puts the sprite on top.
    Camera& high = makeCamera();
    // Both cameras share position and size, so a world point falls on the same pixel for either.
    // The higher depth makes this one draw later, and its clear background keeps the lower
    // camera's picture. The green sprite stays on layer 0, so it can only have come from the lower
    // camera.
    high.depth = 1;
    high.backgroundColor = Color::clear();
    high.cullingMask = 1 << 3;
    makeSprite("Left", {-3, 0, 0}, {1, 1}, green);
    Image image = frame();
    EXPECT_TRUE(near(at(image, high, {0, 0}), red));
    EXPECT_TRUE(near(at(image, low, {-3, 0}), green));
}

TEST_F(RenderFixture, ScreenAndWorldMappingsInvertEachOther) {
    Camera& camera = makeCamera(7.5f, {3, -2, -10});
    camera.transform().setEulerAngles({0, 0, 30});
    // Points on both sides of the view centre, under a turned camera, catch a wrong sign or a
    // wrong order of turning and shifting. At size 7.5 a unit is 1080 / 15 = 72 canvas pixels, so
    // the tolerance of 0.001 units is well below one pixel.
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, -2, 0}, Vector3{-10, 4, 0}, Vector3{12.5f, 7, 0}}) {
        Vector3 back = camera.screenToWorld(camera.worldToScreen(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
    }
    // The camera's own position is the view centre, whatever its turn.
    EXPECT_NEAR(camera.worldToScreen({3, -2, 0}).x, 960, 1e-3);
    EXPECT_NEAR(camera.worldToScreen({3, -2, 0}).y, 540, 1e-3);
}

TEST_F(RenderFixture, OverlayDrawsFilledSpritesTextAndNestedClips) {
    makeCamera();
    renderer.addOverlay([](Canvas2D& canvas) {
        // The rectangle runs from x = 100 to 500, so half of it ends at 300. The samples at 290
        // and 310 straddle that edge.
        canvas.drawSprite(
            filled(spriteDraw("white", {100, 100, 400, 100}, red), FillMethod::Horizontal, 0.5f));
        canvas.drawText(
            outlined(textDraw("Stuntdoll", {100, 300, 600, 120}, 72, Color::white()), Color::black(), 4));
        // Nested clips intersect: x 1000 to 1400 with 1200 to 1600, and y 100 to 500 with 300 to
        // 700, leave x 1200 to 1400 and y 300 to 500. The fill is larger than both, so only the
        // clips can bound it. Each push is matched by a pop.
        canvas.pushClip({1000, 100, 400, 400});
        canvas.pushClip({1200, 300, 400, 400});
        canvas.fillRect({900, 0, 1000, 1000}, green);
        canvas.popClip();
        canvas.popClip();
    });
    Image image = frame();
    EXPECT_TRUE(near(atCanvas(image, {150, 150}), red));
    EXPECT_TRUE(near(atCanvas(image, {290, 150}), red));
    EXPECT_TRUE(near(atCanvas(image, {310, 150}), background)) << "fill stops halfway";

    // A step of 2 canvas pixels visits each output pixel of the label once. Background red is 32
    // and the outline is black, so only the white glyph bodies pass 200. The exact count depends
    // on the glyph shapes, hence the loose lower limit. The row at y = 440, 20 below the label,
    // must stay untouched.
    int lit = 0, outside = 0;
    for (int y = 300; y < 420; y += 2)
        for (int x = 100; x < 700; x += 2)
            lit += atCanvas(image, {float(x), float(y)}).r > 200;
    for (int x = 100; x < 700; x += 2)
        outside += !near(atCanvas(image, {float(x), 440}), background);
    EXPECT_GT(lit, 200) << "white glyph pixels inside the label";
    EXPECT_EQ(outside, 0);

    EXPECT_TRUE(near(atCanvas(image, {1300, 400}), green)) << "inside both clips";
    EXPECT_TRUE(near(atCanvas(image, {1100, 200}), background)) << "outside the inner clip";
    EXPECT_TRUE(near(atCanvas(image, {1500, 600}), background)) << "outside the outer clip";
}

TEST_F(RenderFixture, RadialFillShowsTheRightQuarters) {
    makeCamera();
    float amount = 0;
    bool inverted = false;
    // Registered once and run again by each frame(), it captures by reference so that every case
    // can change the amount and direction without adding another overlay.
    renderer.addOverlay([&](Canvas2D& canvas) {
        canvas.drawSprite(
            filled(spriteDraw("white", {800, 400, 200, 200}, blue), FillMethod::Radial360, amount, inverted));
    });
    struct Case {
        float amount;
        bool inverted;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // The fill starts at the top and runs clockwise: 0.25 shows the top right quarter, 0.5 adds
    // the bottom right, 0.75 the bottom left. Inverted, 0.25 runs the other way and shows the top
    // left. The square's centre is (900, 500) and the samples lie 50 pixels from it on both axes,
    // clear of the quarter edges.
    const Case cases[] = {
        {0.25f, false, true, false, false, false}, {0.5f, false, true, true, false, false},
        {0.75f, false, true, true, true, false},   {1, false, true, true, true, true},
        {0.25f, true, false, false, false, true},  {0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << (c.inverted ? " inverted" : ""));
        amount = c.amount;
        inverted = c.inverted;
        Image image = frame();
        EXPECT_EQ(near(atCanvas(image, {950, 450}), blue), c.topRight);
        EXPECT_EQ(near(atCanvas(image, {950, 550}), blue), c.bottomRight);
        EXPECT_EQ(near(atCanvas(image, {850, 550}), blue), c.bottomLeft);
        EXPECT_EQ(near(atCanvas(image, {850, 450}), blue), c.topLeft);
    }
}

TEST_F(RenderFixture, CameraRendersIntoImagesOfAnySize) {
    // Framing of a map screenshot: a box from (0, 0) to (30, 15) in 250 x 250 pixels.
    Camera& camera = makeCamera(15, {15, 7.5f, -10});
    makeSprite("Corner", {27, 12, 0}, {2, 2}, red);
    Image shot = camera.renderTo(250, 250);
    ASSERT_EQ(shot.width(), 250);
    ASSERT_EQ(shot.height(), 250);
    // 30 units over 250 pixels, centre at (125, 125).
    Vector2 expected{125 + 12 * 250 / 30.f, 125 - 4.5f * 250 / 30.f};
    // The sprite is 12 units right of the view centre and 4.5 above it, so it lands at (225,
    // 87.5). It reaches about 8 pixels to each side, so cutting off the fraction cannot move the
    // sample outside it.
    EXPECT_TRUE(near(shot.pixel(int(expected.x), int(expected.y)), red))
        << shot.pixel(int(expected.x), int(expected.y));
    EXPECT_TRUE(near(shot.pixel(10, 10), background));
    // Alpha is checked separately because near() does not look at it.
    EXPECT_EQ(shot.pixel(10, 10).a, 255);

    // With a target image the camera leaves the screen alone and fills the image every frame.
    camera.targetImage = std::make_shared<RenderImage>(RenderImage{64, 32, {}});
    Image screen = frame();
    EXPECT_EQ(screen.pixel(480, 270), (Rgba{0, 0, 0, 255}));
    ASSERT_EQ(camera.targetImage->image.width(), 64);
    EXPECT_TRUE(near(camera.targetImage->image.pixel(2, 2), background));
}

TEST_F(RenderFixture, TemplatesSetRenderFields) {
    Json node = Json::parse(R"({"name": "Thing", "position": [0, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "circle", "color": "#3050E0", "size": [3, 3], "sortingOrder": 4,
         "flipX": true}]})");
    // The asserts stop the test before a null object or component is used. The colour in the JSON
    // equals the blue constant, so the last check shows that the fields reach the picture and are
    // not merely stored.
    GameObject* object = instantiate(Resources::add("Test/RenderThing", node));
    ASSERT_NE(object, nullptr);
    SpriteRenderer* sprite = object->getComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, "circle");
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_TRUE(sprite->flipX);
    Camera& camera = makeCamera();
    EXPECT_TRUE(near(at(frame(), camera, {0, 0}), blue));
}

// Draws a broad sample of sprites, text, fills and buttons into one picture for looking at. The
// checks only ask that an image was captured and that the PNG was written, so /tmp must be
// writable; no pixel is compared.
TEST_F(RenderFixture, SampleSceneScreenshot) {
    Camera& camera = makeCamera(6, {0, 2, -10});
    camera.backgroundColor = Color::hex(0x8ECAE6);
    makeSprite("Ground", {0, -2.5f, 0}, {24, 3}, Color::white()).sprite = "ground";
    makeSprite("Platform", {-4, 1, 0}, {4, 1}, Color::white()).sprite = "platform";
    makeSprite("Hazard", {3, -0.5f, 0}, {1.5f, 1.5f}, Color::white()).sprite = "hazard";
    SpriteRenderer& spike = makeSprite("Spike", {5.5f, -0.4f, 0}, {1.5f, 1.5f}, Color::white());
    spike.sprite = "spike";
    spike.transform().setEulerAngles({0, 0, 20});
    makeSprite("Coin", {-4, 2.5f, 0}, {1, 1}, Color::white()).sprite = "coin";
    makeSprite("Star", {0, 4, 0}, {1.2f, 1.2f}, Color::white()).sprite = "star";
    renderer.addOverlay([](Canvas2D& canvas) {
        canvas.drawSprite(spriteDraw("panel", {40, 40, 620, 200}));
        canvas.drawText(textDraw("Stuntdoll — Трюкач", {60, 60, 580, 80}, 56, Color::hex(0x2B2D42)));
        canvas.drawSprite(spriteDraw("bar-background", {60, 160, 580, 40}));
        // Uses the same rectangle as its background, so the amount alone sets the visible length:
        // 0.6 of 580 is 348 pixels, ending at x = 408.
        canvas.drawSprite(filled(spriteDraw("bar-fill", {60, 160, 580, 40}, Color::hex(0xF08A24)),
                                 FillMethod::Horizontal, 0.6f));
        const char* icons[] = {"lock",     "coin",      "star",          "arrow",          "close", "check",
                               "sound-on", "sound-off", "slowmotion-on", "slowmotion-off", "play"};
        float x = 720;
        for (const char* icon : icons) {
            canvas.drawSprite(spriteDraw("button-blue", {x - 8, 40, 104, 104}));
            canvas.drawSprite(spriteDraw(icon, {x, 48, 88, 88}));
            // Buttons are 104 wide, which leaves a gap of 4. The eleventh icon starts at 720 + 10
            // * 108 = 1800 and its button ends at 1896, still inside the 1920 wide canvas; one
            // more would run off it.
            x += 108;
        }
        const char* buttons[] = {"button-green", "button-blue", "button-red", "button-orange", "button-grey"};
        float bx = 60;
        for (const char* button : buttons) {
            canvas.drawSprite(spriteDraw(button, {bx, 940, 300, 110}));
            canvas.drawText(
                outlined(textDraw("PLAY", {bx, 940, 300, 110}, 48, Color::white()), Color::hex(0x14151F), 3));
            bx += 330;
        }
        canvas.drawSprite(filled(spriteDraw("white", {1760, 880, 120, 120}, Color::hex(0x2E9E5B)),
                                 FillMethod::Radial360, 0.75f));
    });
    Image image = frame();
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(savePng(image, "/tmp/render-sample.png"));
}

TEST_F(RenderFixture, SlicedSpritesKeepTheirBorderWhenStretched) {
    makeCamera();
    // A white box with an 8-pixel black frame, drawn 12.5 times wider than designed.
    renderer.sprites().add("framed", framedBox());
    renderer.addOverlay([](Canvas2D& canvas) {
        SpriteDraw sliced = spriteDraw("framed", {100, 100, 800, 80}, Color::white());
        sliced.sliced = true;
        canvas.drawSprite(sliced);
        canvas.drawSprite(spriteDraw("framed", {100, 400, 800, 80}, Color::white()));
    });
    Image image = frame();
    // x = 104 is 4 pixels into the sprite and x = 130 is 30 pixels in, so an 8-pixel frame covers
    // only the first. Stretched without slicing, the frame becomes 8 * 12.5 = 100 pixels wide and
    // reaches x = 200, which turns the point at 130 black.
    EXPECT_TRUE(near(atCanvas(image, {104, 140}), Color::black())) << "the frame is still there";
    EXPECT_TRUE(near(atCanvas(image, {130, 140}), Color::white())) << "and still 8 pixels wide";
    EXPECT_TRUE(near(atCanvas(image, {500, 140}), Color::white()));
    EXPECT_TRUE(near(atCanvas(image, {130, 440}), Color::black())) << "a plain stretch widens the frame";
}

// Plain areas go out as fills: the pixels must be the ones the filtered texture gives. The twin sprites
// differ in one far corner pixel, which sends them down the texture path.
TEST_F(RenderFixture, PlainSpritesAndCentresDrawAsTheirTexturesWould) {
    makeCamera();
    Image plain(8, 8, Rgba{255, 255, 255, 255});
    Image twin = plain;
    // One level of red is enough to stop the image being plain. After the 0.2 red tint it is worth
    // at most 0.2 of a level, so the two sprites can still be held to equal pixels.
    twin.setPixel(7, 7, Rgba{254, 255, 255, 255});
    renderer.sprites().addFromImage("plain", plain);
    renderer.sprites().addFromImage("twin", twin);
    renderer.sprites().add("framed", framedBox());
    Color tint(0.2f, 0.4f, 1, 0.6f);
    renderer.addOverlay([tint](Canvas2D& canvas) {
        canvas.drawSprite(spriteDraw("plain", {100, 100, 300, 200}, tint));
        canvas.drawSprite(spriteDraw("twin", {500, 100, 300, 200}, tint));
        // Opaque, over what was drawn before.
        canvas.drawSprite(spriteDraw("plain", {1000, 100, 300, 200}, Color(0.2f, 0.4f, 1, 1)));
        canvas.drawSprite(spriteDraw("twin", {1400, 100, 300, 200}, Color(0.2f, 0.4f, 1, 1)));
        SpriteDraw sliced = spriteDraw("framed", {100, 500, 800, 300}, tint);
        sliced.sliced = true;
        canvas.drawSprite(sliced);
    });
    // Without this the sliced sprite could be drawn wholly from its texture, and the comparison of
    // its centre below would say nothing about fills.
    ASSERT_TRUE(renderer.sprites().drawable("framed").traits.plainCentre);
    Image image = frame();
    // Each twin lies 400 canvas pixels to the right of its plain sprite. The first three points
    // compare the translucent pair, the last one the opaque pair. Equality is exact here, since a
    // tolerance would hide rounding differences between the two paths.
    for (Vector2 p : {Vector2{110, 110}, Vector2{250, 200}, Vector2{390, 290}, Vector2{1150, 200}})
        EXPECT_EQ(atCanvas(image, p), atCanvas(image, p + Vector2{400, 0})) << p.x << "," << p.y;
    EXPECT_TRUE(near(atCanvas(image, {1150, 200}), Color(0.2f, 0.4f, 1))) << atCanvas(image, {1150, 200});
    // Tint at alpha 0.6 over 0.4 of the background: red 0.12 + 0.05 = 0.17, green 0.24 + 0.1 =
    // 0.34, blue 0.6 + 0.15 = 0.75.
    EXPECT_TRUE(near(atCanvas(image, {250, 200}),
                     Color(0.2f * 0.6f + 0.125f * 0.4f, 0.4f * 0.6f + 0.25f * 0.4f, 0.6f + 0.375f * 0.4f)))
        << atCanvas(image, {250, 200});
    EXPECT_EQ(atCanvas(image, {500, 650}), atCanvas(image, {250, 200})) << "the centre of the panel";
    // Black times the tint stays black, so only 0.4 of the background shows through.
    EXPECT_TRUE(near(atCanvas(image, {104, 650}), Color(0.125f * 0.4f, 0.25f * 0.4f, 0.375f * 0.4f)))
        << "its frame";
}

// An opaque sprite at full alpha replaces what is under it without blending; tinted translucent it must
// still blend, in the world and on the overlay drawn after it.
TEST_F(RenderFixture, OpaqueSpritesBlendWhenTintedTranslucent) {
    Camera& camera = makeCamera();
    Image solid(8, 8, Rgba{255, 0, 0, 255});
    solid.setPixel(0, 0, Rgba{250, 0, 0, 255}); // not plain, so it is drawn as a texture
    renderer.sprites().addFromImage("solid", solid);
    makeSprite("Opaque", {-3, 0, 0}, {2, 2}, Color::white()).sprite = "solid";
    makeSprite("Glass", {3, 0, 0}, {2, 2}, Color(1, 1, 1, 0.5f)).sprite = "solid";
    renderer.addOverlay([](Canvas2D& canvas) {
        // Its centre (960, 900) is world (0, -3.33), away from both sprites, so only the
        // background lies beneath it. It is drawn after the world's opaque sprite, so blending
        // left switched off there would show here as full red.
        canvas.drawSprite(spriteDraw("solid", {860, 800, 200, 200}, Color(1, 1, 1, 0.5f)));
    });
    Image image = frame();
    // Half red over half the background: red is about 0.56 when blended and 1 when the sprite
    // simply replaces what is below.
    Color half(0.5f + 0.5f * background.r, 0.5f * background.g, 0.5f * background.b);
    EXPECT_TRUE(near(at(image, camera, {-3, 0}), Color(1, 0, 0))) << at(image, camera, {-3, 0});
    EXPECT_TRUE(near(at(image, camera, {3, 0}), half)) << at(image, camera, {3, 0});
    EXPECT_TRUE(near(atCanvas(image, {960, 900}), half)) << atCanvas(image, {960, 900});
}

// A bar filled to nothing (an achievement at 0) must leave no sliver at its edge.
TEST_F(RenderFixture, SpritesWithNoAreaDrawNothing) {
    makeCamera();
    Image streaked(8, 8, Rgba{255, 0, 0, 255});
    streaked.setPixel(0, 0, Rgba{250, 0, 0, 255}); // not plain, so it is drawn as a texture
    renderer.sprites().addFromImage("streaked", streaked);
    renderer.addOverlay([](Canvas2D& canvas) {
        canvas.drawSprite(spriteDraw("white", {100, 100, 0, 40}, red));
        canvas.drawSprite(spriteDraw("streaked", {300, 100, 0, 40}, red));
        canvas.drawSprite(spriteDraw("streaked", {500, 100, 40, 0}, red));
    });
    Image image = frame();
    int touched = 0;
    // The area reaches at least 10 pixels beyond each rectangle, so a sliver on either side of an
    // edge is counted. Output pixels are visited up to four times, which does not matter when the
    // total must be zero.
    for (int y = 90; y < 150; ++y)
        for (int x = 90; x < 560; ++x)
            touched += !near(atCanvas(image, {float(x), float(y)}), background);
    EXPECT_EQ(touched, 0);
}

// A sprite's inked part drawn alone must put each of its texels where drawing the whole sprite put them,
// flipped or not, and turn about the whole's centre.
TEST(TexturePartTest, ThePartLandsWhereItLayInTheWhole) {
    Rect whole{100, 50, 400, 200};
    Vector2 texture{64, 32};
    Rect ink{8, 4, 40, 20};
    // Screen x of texel column u when the whole is drawn: left to right, or mirrored.
    auto wholeX = [&](float u, bool flip) {
        // One texel is 400 / 64 = 6.25 screen pixels wide. The ink spans columns 8 to 48, so it
        // covers x 150 to 400 unflipped; mirrored, column 48 lands at 200 and column 8 at 450.
        return whole.x + (flip ? texture.x - u : u) * whole.width / texture.x;
    };
    auto wholeY = [&](float v, bool flip) {
        return whole.y + (flip ? texture.y - v : v) * whole.height / texture.y;
    };
    for (auto [flipX, flipY] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "flip " << flipX << flipY);
        TexturePart p = texturePart(whole, texture, ink, flipX, flipY);
        // Flipping moves the part on screen but must not change which texels are read.
        EXPECT_EQ(p.source.x, ink.x);
        EXPECT_EQ(p.source.width, ink.width);
        // The part's own drawing maps its first texel column to its left edge, or to its right one flipped.
        auto partX = [&](float u) {
            return p.screen.x + (flipX ? ink.x + ink.width - u : u - ink.x) * p.screen.width / ink.width;
        };
        auto partY = [&](float v) {
            return p.screen.y + (flipY ? ink.y + ink.height - v : v - ink.y) * p.screen.height / ink.height;
        };
        for (float u : {ink.x, ink.x + 13, ink.x + ink.width})
            EXPECT_FLOAT_EQ(partX(u), wholeX(u, flipX)) << u;
        for (float v : {ink.y, ink.y + 7, ink.y + ink.height})
            EXPECT_FLOAT_EQ(partY(v), wholeY(v, flipY)) << v;
        // The turn point is relative to the part's own top left corner, so adding the two must
        // give the whole's centre, (300, 150). In x it is 150 unflipped and 100 flipped, as the
        // part then starts at 200.
        EXPECT_FLOAT_EQ(p.screen.x + p.turn.x, 300);
        EXPECT_FLOAT_EQ(p.screen.y + p.turn.y, 150);
    }
}

// The first camera's opaque background is drawn by clearing the frame to it when it covers the whole
// frame; letterbox bars stay black, and a translucent background blends over black.
TEST(FrameBackgroundTest, TheFirstCameraBackgroundFillsItsViewportAndTheBarsStayBlack) {
    struct Case {
        const char* name;
        int height;
        Color background;
        Rgba inside, bar;
    };
    const Rgba black{0, 0, 0, 255};
    // The view keeps its 16:9 shape: a 960 wide window needs 540 rows, so a height of 640 leaves
    // 100, or 50 above and 50 below. Half-transparent red over black gives 127.5, which the
    // tolerance of 1 allows to round either way.
    const Case cases[] = {
        {"covers the frame", 540, Color::hex(0x204060), Rgba{0x20, 0x40, 0x60, 255}, black},
        {"letterboxed", 640, Color::hex(0x204060), Rgba{0x20, 0x40, 0x60, 255}, black},
        {"translucent", 540, Color(1, 0, 0, 0.5f), Rgba{128, 0, 0, 255}, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Window size is handed over when the renderer is built, so each case gets its own engine
        // and renderer.
        Engine engine;
        RendererSettings settings;
        settings.window = {960, c.height, true};
        Renderer renderer(settings);
        GameObject& low = GameObject::create("Low");
        low.addComponent<Camera>().backgroundColor = c.background;
        // A second camera over it with a clear background leaves the first one's showing.
        GameObject& high = GameObject::create("High");
        Camera& over = high.addComponent<Camera>();
        over.depth = 1;
        over.backgroundColor = Color::clear();
        renderer.renderFrame(engine.scenes().loaded());
        Image image = renderer.capture();
        ASSERT_EQ(image.height(), c.height);
        EXPECT_TRUE(near(image.pixel(480, c.height / 2), c.inside.toColor(), 1))
            << image.pixel(480, c.height / 2);
        // Pixel (5, 2) lies in the top bar when there is one. At height 540 there is none, so it
        // must equal the middle exactly, which shows that the background reaches the corner.
        EXPECT_EQ(image.pixel(5, 2), c.height == 540 ? image.pixel(480, c.height / 2) : c.bar);
    }
}
