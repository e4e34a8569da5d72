/*
 * Checks the promotion banner from placement through decoding to drawing. Pictures come from a
 * local HTTP server that offers a good one, an oversized one and one with a false header. A banner
 * is drawn only when it is both loaded and allowed, so the last test tries each condition without
 * the other.
 */
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/scene/StateDump.h"
#include "game/services/ServicesFixture.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using test::Services;

std::string pngOf(int width, int height) {
    std::vector<std::uint8_t> bytes = encodePng(Image(width, height, Rgba{255, 200, 60, 255}));
    return std::string(bytes.begin(), bytes.end());
}

// A PNG header that claims a size its few bytes do not hold.
std::string claimedPng(std::uint32_t side) {
    std::string png = pngOf(4, 4);
    // In a PNG, the width starts at byte 16 and the height at byte 20, both with the high byte
    // first. A side of 30000 is written as 00 00 75 30.
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            png[std::size_t(16 + i * 4 + b)] = char((side >> (24 - 8 * b)) & 0xff);
    return png;
}

TEST(PromotionTest, TheBannerSitsTenPixelsFromTheEdgesOfItsCorner) {
    struct Case {
        CrossPromotionPosition corner;
        Rect expected;
    };
    // On a 1080 by 1920 screen, the right corners start at 1080 - 162 - 10 = 908 and the bottom
    // ones at 1920 - 162 - 10 = 1748.
    for (const Case& c : {Case{CrossPromotionPosition::TopLeft, {10, 10, 162, 162}},
                          Case{CrossPromotionPosition::BottomLeft, {10, 1748, 162, 162}},
                          Case{CrossPromotionPosition::TopRight, {908, 10, 162, 162}},
                          Case{CrossPromotionPosition::BottomRight, {908, 1748, 162, 162}}})
        EXPECT_EQ(PromotionManager::bannerRect({1080, 1920}, {162, 162}, c.corner), c.expected)
            << int(c.corner);
}

TEST(PromotionTest, PicturesAreRefusedUnlessAPngWithinTheLimits) {
    LogCapture log;
    EXPECT_TRUE(PromotionManager::decodePicture(
        std::span(reinterpret_cast<const std::uint8_t*>(pngOf(64, 32).data()), pngOf(64, 32).size())));
    // The four cases are a huge claimed size, a different format, a PNG cut off after 40 bytes and
    // no data at all.
    for (const std::string& bad : {claimedPng(30000), std::string("GIF89a not a png at all........"),
                                   pngOf(8, 8).substr(0, 40), std::string()}) {
        std::string bytes = bad;
        EXPECT_FALSE(PromotionManager::decodePicture(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
    EXPECT_TRUE(log.contains("30000 x 30000 pixels"));
}

TEST(PromotionTest, DrawnOnlyWhenAllowedAndLoadedAndAHugeOrBrokenPictureChangesNothing) {
    // Declared before the services, so the server is still there when they are destroyed.
    test::LocalHttpServer server([](httplib::Server& s, test::LocalHttpServer&) {
        s.Get("/banner.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngOf(64, 64), "image/png");
        });
        s.Get("/huge.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(3 * 1024 * 1024, 'x'), "image/png");
        });
        s.Get("/broken.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(claimedPng(9000), "image/png");
        });
    });
    Services services;
    PromotionManager& promo = *services.bridge->promo;
    auto loadFrom = [&](const std::string& path) {
        promo.SetData("https://example.com/other-game", server.url(path), {288, 288});
        promo.LoadImage();
        // The download runs in real time, so each frame is followed by a short sleep. A refused
        // picture never sets TextureLoaded and uses all 300 rounds.
        for (int i = 0; i < 300 && promo.isDrawn() == false && !promo.TextureLoaded; ++i) {
            services.run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        services.run(30);
    };
    services.bridge->ShowPromotion();
    // The refused pictures come first, while no texture is loaded, so TextureLoaded can only be
    // true if one of them was accepted.
    loadFrom("/huge.png");
    loadFrom("/broken.png");
    EXPECT_FALSE(promo.TextureLoaded) << "refused";
    EXPECT_FALSE(promo.isDrawn());

    services.bridge->HidePromotion();
    loadFrom("/banner.png");
    ASSERT_TRUE(promo.TextureLoaded);
    EXPECT_FALSE(promo.isDrawn()) << "loaded but not allowed";
    services.bridge->ShowPromotion();
    EXPECT_TRUE(promo.isDrawn());
    // The banner sits in the bottom left corner of a screen 1080 high, at y = 782.
    EXPECT_EQ(StateDump::read("services.promotion.rect"), Json({10, 1080 - 288 - 10, 288, 288}));
    services.bridge->HidePromotion();
    EXPECT_FALSE(promo.isDrawn()) << "hidden at once";
    EXPECT_EQ(Prefs::getString(PromotionManager::imageUrlKey), server.url("/banner.png"))
        << "kept for the next launch";
}

} // namespace
} // namespace sd
