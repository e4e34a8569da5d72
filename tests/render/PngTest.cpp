/*
 * Sends images through the PNG encoder and decoder, first in memory and then by way of a file. The
 * in-memory tests share one small generated image, while the file test follows a camera's picture
 * to disk, back into an image and on into the sprite library. Input that can't be coded has to
 * give an empty result and a log line.
 */
#include "engine/render/Png.h"

#include "RenderFixture.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"

#include <unistd.h>

using namespace sd;
using namespace sd::test;

namespace {

Image pattern() {
    // No channel wraps: red peaks at 6 * 36 = 216, green at 4 * 60 = 240, and alpha falls to 255 -
    // 6 * 4 * 8 = 63. No two pixels are equal, so swapped rows or columns would show.
    Image image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(
                x, y, Rgba{std::uint8_t(x * 36), std::uint8_t(y * 60), 77, std::uint8_t(255 - x * y * 8)});
    return image;
}

} // namespace

TEST(PngTest, EncodeDecodeKeepsEveryPixelIncludingAlpha) {
    Image original = pattern();
    std::vector<std::uint8_t> bytes = encodePng(original);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    auto decoded = decodePng(bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 7);
    ASSERT_EQ(decoded->height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(decoded->pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST(PngTest, BadBytesDecodeToNothingWithALogLine) {
    std::vector<std::uint8_t> bytes = encodePng(pattern());
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    const std::vector<std::uint8_t> cases[] = {{}, {1, 2, 3, 4, 5}, truncated};
    for (const auto& bad : cases) {
        // A new capture for each case, so a line logged for an earlier one can't satisfy this
        // check.
        LogCapture log;
        EXPECT_FALSE(decodePng(bad));
        EXPECT_FALSE(log.lines().empty());
    }
    LogCapture log;
    EXPECT_TRUE(encodePng(Image()).empty());
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(RenderFixture, SavedScreenshotLoadsBackAsASprite) {
    Camera& camera = makeCamera();
    makeSprite("Red", {0, 0, 0}, {4, 4}, Color::hex(0xFF0000));
    std::string path = "/tmp/render-png-test-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(savePng(camera.renderTo(40, 40), path));
    auto bytes = readFileBytes(path);
    // Removed before the next assertion, so a failed read doesn't leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(bytes);
    auto image = decodePng(*bytes);
    ASSERT_TRUE(image);
    // 10 units over 40 pixels give 4 pixels a unit, so the 4 x 4 sprite covers pixels 12 to 27
    // around this one.
    EXPECT_EQ(image->pixel(20, 20), (Rgba{255, 0, 0, 255}));

    renderer.sprites().addFromImage("screenshot", std::move(*image));
    EXPECT_EQ(renderer.sprites().size("screenshot"), (Vector2{40, 40}));
    EXPECT_NE(renderer.sprites().texture("screenshot"), nullptr);
}
