/*
 * Checks how UI widgets are placed, coloured, ordered, clipped and drawn. Tests build a small
 * widget tree through the fixture, giving a name, size, position and optional parent transform,
 * then either query a widget's geometry directly or run ui().draw(canvas) and look up what the
 * canvas recorded by sprite name or label text. Expected rectangles are in canvas pixels with y
 * down, while widget positions use y up. A test that draws twice and looks up records again clears
 * the canvas in between, so that earlier records cannot answer for the second draw.
 */
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UiFixture.h"

using namespace sd;
using namespace sd::test;

using WidgetTest = UiFixture;

TEST_F(WidgetTest, PlacementMapsUiSpaceToCanvasPixels) {
    // Centre origin, y up: (0, 320) is 320 pixels above the middle of the canvas.
    auto& centred = widget("Centred", {200, 100}, {0, 320});
    // The expected numbers imply a 1920 x 1080 canvas, so a UI point (x, y) lands on pixel (960 +
    // x, 540 - y). Here the centre is (960, 220), and taking off half of 200 x 100 gives the
    // corner (860, 170).
    EXPECT_EQ(centred.screenRect(), (Rect{860, 170, 200, 100}));

    auto& topLeftPivot = widget("Corner", {100, 50}, {-960, 540});
    // Pivot (0, 0) puts the widget's top-left corner on its position, so (-960, 540) becomes pixel
    // (0, 0).
    topLeftPivot.pivot = {0, 0};
    EXPECT_EQ(topLeftPivot.screenRect(), (Rect{0, 0, 100, 50}));

    // A parent's scale and position carry to its children.
    auto& parent = widget("Parent", {10, 10}, {100, 0});
    parent.transform().setLocalScale({2, 2, 1});
    auto& child = widget("Child", {50, 20}, {10, -10}, &parent.transform());
    // The child's offset is scaled before the parent's position is added: x = 100 + 2 * 10 = 120
    // and y = 2 * -10 = -20, so its centre is pixel (1080, 560). Its size doubles to 100 x 40,
    // which puts the corner at (1030, 540).
    EXPECT_EQ(child.screenRect(), (Rect{1030, 540, 100, 40}));
    EXPECT_TRUE(child.contains({1031, 541}));
    EXPECT_FALSE(child.contains({1029, 541}));
}

TEST_F(WidgetTest, RotatedWidgetHitsOnlyItsTurnedShape) {
    auto& bar = widget("Bar", {400, 20});
    bar.transform().setLocalEulerAngles({0, 0, 90}); // now tall and thin
    EXPECT_TRUE(bar.contains(canvasPoint({0, 150})));
    EXPECT_FALSE(bar.contains(canvasPoint({150, 0})));
    // For a turned widget the rect is the upright box around it, so width and height swap. The
    // tolerance absorbs rounding in the rotation.
    Rect r = bar.screenRect();
    EXPECT_NEAR(r.width, 20, 1e-3);
    EXPECT_NEAR(r.height, 400, 1e-3);
}

TEST_F(WidgetTest, AlphaMultipliesDownTheTreeButColourTintsOnlyItsOwnWidget) {
    auto& panel = widget<UISprite>("Panel", {400, 400});
    panel.spriteName = "panel";
    panel.color = Color(1, 0, 0, 1);
    panel.alpha = 0.5f;
    auto& group = widget("Group", {100, 100}, {}, &panel.transform());
    group.alpha = 0.5f;
    auto& icon = widget<UISprite>("Icon", {50, 50}, {}, &group.transform());
    icon.spriteName = "icon";
    icon.color = Color(1, 1, 1, 0.8f);
    auto& caption = widget<UILabel>("Caption", {100, 40}, {}, &group.transform());
    caption.text = "Go";

    ui().draw(canvas);
    ASSERT_NE(canvas.sprite("panel"), nullptr);
    EXPECT_EQ(canvas.sprite("panel")->draw.color, Color(1, 0, 0, 0.5f));
    // Panel and group contribute 0.5 * 0.5 = 0.25, and the icon's own colour alpha 0.8 multiplies
    // that to 0.2. The red channel values of the panel do not reach the icon.
    EXPECT_EQ(canvas.sprite("icon")->draw.color, Color(1, 1, 1, 0.8f * 0.25f));
    EXPECT_EQ(canvas.text("Go")->draw.color, Color(1, 1, 1, 0.25f));

    group.alpha = 0;
    canvas.clear();
    ui().draw(canvas);
    EXPECT_EQ(canvas.sprite("icon"), nullptr) << "a faded-out subtree is not drawn";
    EXPECT_NE(canvas.sprite("panel"), nullptr);
}

TEST_F(WidgetTest, DrawOrderIsTreeOrderByDepthAndSkipsInactive) {
    auto& root = widget<UISprite>("Root", {10, 10});
    root.spriteName = "root";
    auto make = [&](const char* name, int depth) -> UISprite& {
        auto& s = widget<UISprite>(name, {10, 10}, {}, &root.transform());
        s.spriteName = name;
        s.depth = depth;
        return s;
    };
    // Siblings are created out of depth order, so creation order alone could not give the expected
    // result.
    make("high", 5);
    auto& low = make("low", -1);
    make("mid", 0);
    auto& onLow = widget<UISprite>("onLow", {5, 5}, {}, &low.transform());
    onLow.spriteName = "onLow";
    make("hidden", 1).gameObject().setActive(false);

    ui().draw(canvas);
    // Depth sorts siblings only: onLow follows its parent low and comes before mid, because a
    // whole subtree is drawn before the next sibling.
    EXPECT_EQ(canvas.order, (std::vector<std::string>{"root", "low", "onLow", "mid", "high"}));
}

TEST_F(WidgetTest, AnchorsFollowTheParentsEdges) {
    struct Case {
        const char* name;
        AnchorEdge left, right, top, bottom;
        Rect expected; // canvas pixels
    };
    // Parent: 800 x 400 centred on the canvas, so its canvas rect is (560, 340, 800, 400).
    const Case cases[] = {
        {"stretched with margins", {true, 10}, {true, 20}, {true, 30}, {true, 40}, {570, 370, 770, 330}},
        {"pinned top right", {}, {true, 10}, {true, 10}, {}, {1250, 350, 100, 50}},
        {"pinned bottom left", {true, 0}, {}, {}, {true, 0}, {560, 690, 100, 50}},
        {"full width, own height", {true, 0}, {true, 0}, {}, {}, {560, 515, 800, 50}},
    };
    auto& parent = widget("Parent", {800, 400});
    for (const Case& c : cases) {
        auto& w = widget(c.name, {100, 50}, {}, &parent.transform());
        w.anchorLeft = c.left;
        w.anchorRight = c.right;
        w.anchorTop = c.top;
        w.anchorBottom = c.bottom;
        // Applied by hand so the rect can be checked without a draw.
        w.applyAnchors();
        EXPECT_EQ(w.screenRect(), c.expected) << c.name;
    }

    // Without a parent widget the canvas is the parent: a bar along the bottom of the screen.
    auto& bar = widget("Bar", {0, 120});
    bar.anchorLeft = {true, 0};
    bar.anchorRight = {true, 0};
    bar.anchorBottom = {true, 0};
    ui().draw(canvas); // layout runs every frame and before drawing
    EXPECT_EQ(bar.screenRect(), (Rect{0, 960, 1920, 120}));
}

TEST_F(WidgetTest, ClipChildrenClipsTheirDrawing) {
    auto& view = widget("View", {200, 100});
    view.clipChildren = true;
    auto& inside = widget<UISprite>("Row", {50, 50}, {}, &view.transform());
    inside.spriteName = "row";
    auto& outside = widget<UISprite>("Other", {50, 50}, {300, 0});
    outside.spriteName = "other";

    ui().draw(canvas);
    ASSERT_TRUE(canvas.sprite("row")->clip.has_value());
    // The clip is the view's own rect: 960 - 100 = 860 and 540 - 50 = 490.
    EXPECT_EQ(*canvas.sprite("row")->clip, (Rect{860, 490, 200, 100}));
    EXPECT_FALSE(canvas.sprite("other")->clip.has_value());
    // Zero after the draw means each clip that was opened has been closed again.
    EXPECT_EQ(canvas.openClips, 0);
}

TEST_F(WidgetTest, SpriteHandsOverFillAndBecomesPixelPerfectAtTheNextDraw) {
    canvas.spriteSizes["achie3"] = {128, 96};
    auto& icon = widget<UISprite>("Icon", {10, 10});
    icon.spriteName = "achie3";
    icon.fill = FillMethod::Radial360;
    icon.fillAmount = 1.5f;
    // The native size is taken from the canvas, so it must be registered there before the draw
    // that applies it.
    icon.makePixelPerfect();
    ui().draw(canvas);
    EXPECT_EQ(icon.size, Vector2(128, 96));
    const SpriteDraw& d = canvas.sprite("achie3")->draw;
    EXPECT_EQ(d.rect, (Rect{896, 492, 128, 96}));
    EXPECT_EQ(d.fill, FillMethod::Radial360);
    EXPECT_EQ(d.fillAmount, 1.f) << "fill is clamped to 0..1";

    LogCapture log;
    icon.spriteName = "missing";
    icon.makePixelPerfect();
    ui().draw(canvas);
    EXPECT_EQ(icon.size, Vector2(128, 96)) << "an unknown sprite keeps the size";
    EXPECT_TRUE(log.contains("no native size for sprite 'missing'"));
}

TEST_F(WidgetTest, LabelScalesTypeWithTheWidgetAndShrinksToFit) {
    auto& label = widget<UILabel>("Title", {200, 60});
    label.text = "Dismount"; // 8 characters: 8 * 50 * 0.5 = 200 wide at 50
    label.fontSize = 50;
    label.outlineColor = Color::black();
    label.outlineWidth = 3;
    label.transform().setLocalScale({1.2f, 1.2f, 1});
    ui().draw(canvas);
    // The widget's scale multiplies the font size: 50 * 1.2 = 60.
    EXPECT_FLOAT_EQ(canvas.text("Dismount")->draw.fontSize, 60);
    EXPECT_EQ(canvas.text("Dismount")->draw.outline, Color::black());

    // Back to unit scale, so that only shrinking affects the next size: 50 * 200 / 300 is about
    // 33.3.
    label.transform().setLocalScale({1, 1, 1});
    label.text = "Dismount now"; // 12 characters: 300 wide at 50
    label.shrinkToFit = true;
    canvas.clear();
    ui().draw(canvas);
    EXPECT_NEAR(canvas.text("Dismount now")->draw.fontSize, 50 * 200.f / 300.f, 1e-3);
}

TEST_F(WidgetTest, TemplatesBuildWidgetsFromTheirFields) {
    const Template& t = Resources::add("Test/Panel", Json::parse(R"({
        "name": "Panel", "position": [0, 100, 0],
        "components": [{"type": "UISprite", "size": [300, 200], "spriteName": "panel", "alpha": 0.5,
                        "color": "#FF0000", "depth": 2, "anchorLeft": {"enabled": true, "offset": 12}}],
        "children": [{"name": "Caption",
                      "components": [{"type": "UILabel", "text": "Play", "fontSize": 48, "align": 0}]}]
    })"));
    GameObject* panel = instantiate(t);
    ASSERT_NE(panel, nullptr);
    auto* sprite = panel->getComponent<UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, Vector2(300, 200));
    EXPECT_EQ(sprite->spriteName, "panel");
    // The template's separate alpha of 0.5 is not folded into the colour, which stays opaque.
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 1));
    EXPECT_EQ(sprite->depth, 2);
    EXPECT_TRUE(sprite->anchorLeft.enabled);
    EXPECT_EQ(sprite->anchorLeft.offset, 12);
    auto* label = panel->transform().find("Caption")->gameObject().getComponent<UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->align, TextAlign::Left);
    // The path joins object names from the root object down, and the lookup yields the very same
    // label instance.
    EXPECT_EQ(ui().find("Panel/Caption"), label);
}
