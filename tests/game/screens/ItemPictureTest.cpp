/*
 * Checks the pictures that ItemPicture::prepare renders from a template and stores in the
 * renderer's sprite library under a given name. Each test builds or loads a template, calls
 * prepare, fetches the image by that name and samples its pixels. Colours are compared with
 * thresholds or tolerances, not exactly. An existing picture of the same name must survive, and
 * level pictures differ from item pictures in size and in having a sky behind them.
 */
#include "game/screens/ItemPicture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/core/Backdrop.h"
#include "game/core/Level.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace sd;

namespace sd::test {
namespace {

// Counts its awakenings: a picture must not bring an item's behaviour to life.
struct PictureProbe : Component {
    // Static, because the test has no handle on an instance that prepare might create. It must be
    // set to 0 before each use.
    static inline int awakened = 0;
    void awake() override { ++awakened; }
};
SD_COMPONENT(PictureProbe);

class ItemPictureTest : public ::testing::Test {
protected:
    // Static, since the renderer's initialiser calls it while the fixture is still being
    // constructed.
    static RendererSettings settings() {
        RendererSettings s;
        s.window = {480, 270, true};
        return s;
    }
    // Drops the templates that a test added, so they do not carry over to the next one.
    void TearDown() override { Resources::clearCache(); }

    // Declared before the renderer, so it is constructed first and destroyed last.
    Engine engine;
    Renderer renderer{settings()};
};

} // namespace

TEST_F(ItemPictureTest, RendersOnlyTheTemplatesSpritesFramedOnThem) {
    // The root lies away from the origin, so a picture framed on the origin would miss the body.
    // The inactive 9 by 9 child must not count for the framing either: it would shrink the 2 by 1
    // body to about two ninths of the width.
    Json node = {
        {"name", "Crate"},
        {"position", {40, -7, 0}},
        {"components", {{{"type", "PictureProbe"}}}},
        {"children",
         {{{"name", "Body"},
           {"components", {{{"type", "SpriteRenderer"}, {"color", "#D03020"}, {"size", {2, 1}}}}}},
          {{"name", "Hidden"},
           {"active", false},
           {"components", {{{"type", "SpriteRenderer"}, {"color", "#20D030"}, {"size", {9, 9}}}}}}}}};
    const Template& crate = Resources::add("Test/Crate", node);
    PictureProbe::awakened = 0;
    ItemPicture::prepare("prop9", crate);
    EXPECT_EQ(PictureProbe::awakened, 0);
    const Image* picture = renderer.sprites().image("prop9");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), ItemPicture::pixels);
    int middle = ItemPicture::pixels / 2;
    Rgba centre = picture->pixel(middle, middle);
    // The body's red is 208, 48, 32, which passes both limits. The hidden child's green of 208
    // would fail the second.
    EXPECT_GT(centre.r, 180);
    EXPECT_LT(centre.g, 80);
    EXPECT_EQ(picture->pixel(middle, 4).a, 0) << "a wide item leaves room above and below";
    EXPECT_GT(picture->pixel(16, middle).a, 0) << "and fills the width";
}

TEST_F(ItemPictureTest, KeepsAPictureTheLibraryAlreadyHas) {
    Json node = {{"name", "Dot"}, {"components", {{{"type", "SpriteRenderer"}, {"color", "#FF0000"}}}}};
    const Image* drawn = renderer.sprites().image("vehicle-1");
    ASSERT_NE(drawn, nullptr) << "drawn from content/sprites/shop.json";
    // Copied by value, so the comparison does not rely on the old image after prepare.
    Rgba before = drawn->pixel(80, 80);
    ItemPicture::prepare("vehicle-1", Resources::add("Test/Dot", node));
    Rgba after = renderer.sprites().image("vehicle-1")->pixel(80, 80);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
}

TEST_F(ItemPictureTest, DollPicturesShowTheBodyInTheDollsColour) {
    for (int i = 0; i < 7; ++i) {
        std::string name = "doll" + std::to_string(i);
        const Template* doll = Resources::load("Doll/Doll" + std::to_string(i));
        ASSERT_NE(doll, nullptr) << name;
        // Stays white if no component of the doll has a mainColor.
        Color main = Color::white();
        LoadContext ctx;
        for (const Json& c : doll->data()["components"])
            if (c.contains("mainColor")) FieldCodec<Color>::load(main, c["mainColor"], ctx);
        ItemPicture::prepare(name, *doll);
        const Image* picture = renderer.sprites().image(name);
        ASSERT_NE(picture, nullptr) << name;
        int painted = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                Rgba p = picture->pixel(x, y);
                // Counts nearly opaque pixels within 12 steps of the main colour in each channel,
                // which leaves out blended edges and other parts.
                if (p.a > 200 && std::abs(p.r - int(main.r * 255)) < 12 &&
                    std::abs(p.g - int(main.g * 255)) < 12 && std::abs(p.b - int(main.b * 255)) < 12)
                    ++painted;
            }
        EXPECT_GT(painted, 300) << name << " shows too little of its main colour";
    }
}

TEST_F(ItemPictureTest, LevelPicturesShowTheStartUnderTheSkyWithoutPlacers) {
    // A long flat level: the spawn on the left, a placer marker in the middle of the view.
    Json ground = {{"type", "SpriteRenderer"}, {"color", "#FFFFFF"}, {"size", {400, 10}}};
    Json node = {
        {"name", "Level"},
        {"components", {{{"type", "Level"}, {"levelID", 5}, {"noVehicleSpawn", {{"ref", "Spawn"}}}}}},
        {"children",
         {{{"name", "Ground"}, {"position", {150, -5, 0}}, {"components", {ground, {{"type", "Ground"}}}}},
          {{"name", "Spawn"}, {"position", {0, 2, 0}}},
          {{"name", "Placer"},
           {"position", {40, 30, 0}},
           {"components",
            {{{"type", "SpriteRenderer"}, {"color", "#FF0000"}, {"size", {30, 30}}},
             {{"type", "PropPlacer"}}}}}}}};
    // The picture's number differs from the levelID of 5, so the sky check below shows that the
    // look follows the template's field, not the name.
    ItemPicture::prepare("level42", Resources::add("Test/Level42", node));
    const Image* picture = renderer.sprites().image("level42");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), ItemPicture::levelWidth);
    ASSERT_EQ(picture->height(), ItemPicture::levelHeight);
    // Samples near the bottom edge, where the ground should be.
    Rgba low = picture->pixel(ItemPicture::levelWidth / 2, ItemPicture::levelHeight - 2);
    EXPECT_NEAR(low.r, int(Level::groundColor.r * 255), 3) << "ground is drawn in the levels' grey";
    // Scans the whole picture, as even a small visible part of the red placer would be wrong.
    int red = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            Rgba p = picture->pixel(x, y);
            if (p.r > 200 && p.g < 80) ++red;
        }
    EXPECT_EQ(red, 0) << "placers stay hidden";
    Rgba sky = picture->pixel(ItemPicture::levelWidth / 2, 4);
    EXPECT_EQ(sky.a, 255);
    Color own = Backdrop::shipped().lookFor(5).sky;
    EXPECT_NE(own, Backdrop::shipped().fallback.sky) << "the check needs a level with a sky of its own";
    EXPECT_NEAR(sky.r, int(own.r * 255), 3) << "under the level's own sky";
    EXPECT_NEAR(sky.b, int(own.b * 255), 3);
}

} // namespace sd::test
