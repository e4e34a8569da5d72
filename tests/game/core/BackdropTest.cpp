/*
 * Checks how backdrop tiles are laid over the view and how the backdrop data is read. The tile
 * tests call a pure function with a camera position, half the view's width, a tile width and a
 * scroll; the data tests parse JSON, first with deliberate mistakes and then as shipped, and ask
 * for the look of a level. The log is captured around the parsing, so that mistakes are seen to be
 * reported and the shipped file to cause no message.
 */
#include "game/core/Backdrop.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "game/core/Level.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(BackdropTiles, CoverTheViewWhereverTheCameraAndTheScrollAre) {
    struct Case {
        const char* what;
        float cameraX, scroll;
    };
    const Case cases[] = {{"at the origin", 0, 0},
                          {"scrolled part of a tile", 37, 13},
                          {"scrolled backwards", -250, -77},
                          {"scrolled many tiles", 1e4f, 5e3f}};
    const float halfWidth = 50, tileWidth = 40;
    for (const Case& c : cases) {
        std::vector<float> xs = Backdrop::tileCentres(c.cameraX, halfWidth, tileWidth, c.scroll);
        ASSERT_FALSE(xs.empty()) << c.what;
        // With the camera at 0 the view runs from -50 to 50, so the first centre may be at most
        // -30 and the last at least 30. The tolerance covers float rounding, which near 10000
        // comes in steps of about a thousandth.
        EXPECT_LE(xs.front() - tileWidth / 2, c.cameraX - halfWidth + 1e-2f) << c.what << ": the left edge";
        EXPECT_GE(xs.back() + tileWidth / 2, c.cameraX + halfWidth - 1e-2f) << c.what << ": the right edge";
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], tileWidth, 1e-2f) << c.what << ": no gaps";
    }
    // Scrolling by s moves the pattern s to the left across the view.
    float a = Backdrop::tileCentres(0, halfWidth, tileWidth, 0)[1];
    // Entry 1 has to be the same tile in both lists for the difference to be the scroll; 10 is
    // well under the tile width of 40.
    float b = Backdrop::tileCentres(0, halfWidth, tileWidth, 10)[1];
    EXPECT_NEAR(a - b, 10, 1e-3);
    EXPECT_TRUE(Backdrop::tileCentres(0, halfWidth, 0, 0).empty()) << "no tiles of no width";
}

TEST(BackdropData, BadEntriesAreLeftOutAndTheRestReads) {
    LogCapture log;
    Json j = Json::parse(R"({
        "bands": [{"name": "hills", "sprite": "backdrop-hills", "speed": 5, "height": "tall"},
                  {"sprite": "nameless"}, 7],
        "default": {"sky": "#102030"},
        "looks": [{"levels": [1, 2], "sky": "#FF0000", "bands": {"hills": "#00FF00", "city": "not a colour"}},
                  {"levels": [3], "sky": "purple-ish"},
                  {"sky": "#0000FF"}]
    })");
    Backdrop::Data data = Backdrop::parse(j);
    // Only "hills" is left: the second entry has a sprite but no name, and 7 is not an object.
    ASSERT_EQ(data.bands.size(), 1u);
    EXPECT_EQ(data.bands[0].speed, 1) << "held to at most the camera's own speed";
    EXPECT_EQ(data.bands[0].height, 0.5f) << "a height that is no number keeps the default";
    ASSERT_EQ(data.looks.size(), 1u) << "a look with a bad sky or no levels is left out";
    EXPECT_EQ(data.lookFor(2).sky, Color::hex(0xFF0000));
    EXPECT_EQ(data.lookFor(2).band("hills"), Color::hex(0x00FF00));
    EXPECT_EQ(data.lookFor(2).band("city"), Color::white()) << "a bad band colour reads white";
    EXPECT_EQ(data.lookFor(3).sky, Color::hex(0x102030)) << "levels no look lists get the default";
    EXPECT_FALSE(log.lines().empty());

    Backdrop::Data none = Backdrop::parse(Json::array());
    EXPECT_TRUE(none.bands.empty());
    EXPECT_EQ(none.lookFor(0).sky, Backdrop::Look{}.sky) << "not an object: a plain sky";
}

TEST(BackdropData, EveryShippedLevelHasALookOfItsOwnGroup) {
    std::optional<Json> read = readJsonFile(contentPath("ui/backdrops.json"));
    ASSERT_TRUE(read);
    LogCapture log;
    Backdrop::Data data = Backdrop::parse(*read);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(data.bands.size(), 3u);
    std::vector<Color> skies;
    for (int id = 0; id <= 20; ++id) {
        // lookFor() falls back to the default look, which would hide a level that no look lists,
        // so the lists themselves are searched.
        bool listed = false;
        for (const auto& [ids, look] : data.looks)
            listed = listed || std::find(ids.begin(), ids.end(), id) != ids.end();
        EXPECT_TRUE(listed) << "level " << id;
        Color sky = data.lookFor(id).sky;
        if (std::find(skies.begin(), skies.end(), sky) == skies.end()) skies.push_back(sky);
    }
    EXPECT_GE(skies.size(), 6u) << "groups of levels are told apart by their sky";

    // The bands low in the view are far away: each stays much nearer its sky's colour than the level's
    // ground does, so the hills at the bottom of the view never pass for ground the doll could land on.
    auto distance = [](Color a, Color b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); };
    // Only bands anchored below 0 are held to this. If the ground's colour lies 1.0 from the
    // sky's, such a band must lie closer than 0.45.
    for (const Backdrop::Band& band : data.bands) {
        if (band.anchor >= 0) continue;
        for (const auto& [ids, look] : data.looks)
            EXPECT_LT(distance(look.band(band.name), look.sky),
                      0.45f * distance(Level::groundColor, look.sky))
                << band.name << " of the look of level " << ids.front();
    }
}

} // namespace
} // namespace sd
