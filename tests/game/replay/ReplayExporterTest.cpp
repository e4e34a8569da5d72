/*
 * Exports a short made-up recording as a GIF and as a picture, then reads the results back with
 * independent checks on size, timing, colour and file name. The GIF is decoded by giflib, so what
 * is compared is what another program would see. Saved files go to a temporary data folder set
 * before each test, and one renderer serves the whole suite. The stretch tests need neither, since
 * they only do arithmetic on a recording's length.
 */
#include "game/replay/ReplayExporter.h"

#include "engine/platform/DataDir.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "platform/TempDir.h"

#include <cstring>
#include <gif_lib.h>
#include <gtest/gtest.h>

using namespace sd;

namespace {

constexpr Rgba replaySky{40, 80, 160, 255};
constexpr Rgba replayRed{255, 0, 0, 255};

// One second at 60 steps: a still grey floor and a red box that moves right, filmed by a still camera.
std::shared_ptr<ReplayRecording> movingBoxRecording() {
    auto recording = std::make_shared<ReplayRecording>();
    recording->setBackground(replaySky.toColor());
    ReplaySpriteLook floor{"white", 0, 0, false, false, 1}, box{"white", 1, 0, false, false, 2};
    ReplayRecording::Track boxTrack = ReplayRecording::noTrack;
    for (int step = 0; step <= 60; ++step) {
        // A camera of size 5 shows 10 units of height, which is 27 pixels a unit in a GIF 270
        // high. At step 0 the red box covers the centre and the floor ends at y = -3.5, so the top
        // corner shows plain sky.
        recording->beginStep(float(step) / 60, {{0, 0}, 5});
        ReplaySpriteState boxHere{{float(step) / 60, 0}, {2, 2}, {0, 1}, replayRed};
        if (step == 0) {
            recording->openTrack(floor, {{0, -4}, {20, 1}, {0, 1}, {90, 90, 90, 255}});
            // Size and colour are given once, when the track opens; later steps pass only place
            // and turn. The floor gets no sample after its first, so it must stay visible without
            // one.
            boxTrack = recording->openTrack(box, boxHere);
        } else {
            recording->sample(boxTrack, boxHere.center, boxHere.turn);
        }
        recording->endStep();
    }
    recording->finish();
    return recording;
}

struct DecodedReplayGif {
    int width = 0, height = 0, frames = 0;
    std::vector<int> delays;
    Rgba centreOfFirst, cornerOfFirst;
};

// If the bytes cannot be opened or read, the result keeps its zero sizes and empty delays, and the
// comparisons in the test fail instead of the decoder crashing.
DecodedReplayGif decodeReplayGif(const std::vector<std::uint8_t>& bytes) {
    struct Source {
        const std::vector<std::uint8_t>* bytes;
        std::size_t at = 0;
    } source{&bytes};
    // giflib takes a plain function pointer, so this lambda captures nothing and finds its bytes
    // and position through UserData.
    auto read = [](GifFileType* gif, GifByteType* out, int length) {
        auto* s = static_cast<Source*>(gif->UserData);
        // Near the end fewer bytes remain than asked for; the short count tells giflib that the
        // data has run out.
        int n = int(std::min<std::size_t>(std::size_t(length), s->bytes->size() - s->at));
        std::memcpy(out, s->bytes->data() + s->at, std::size_t(n));
        s->at += std::size_t(n);
        return n;
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    DecodedReplayGif d;
    if (!gif) return d;
    if (DGifSlurp(gif) == GIF_OK) {
        d.width = gif->SWidth;
        d.height = gif->SHeight;
        d.frames = gif->ImageCount;
        for (int i = 0; i < gif->ImageCount; ++i) {
            // Starts at zero, so a frame without a control block reports a delay of 0.
            GraphicsControlBlock gcb{};
            DGifSavedExtensionToGCB(gif, i, &gcb);
            d.delays.push_back(gcb.DelayTime);
        }
        ColorMapObject* map = gif->SColorMap;
        auto colour = [&](int x, int y) {
            // The first image must cover the whole canvas for this index to hold: in a 480 by 270
            // GIF the centre (240, 135) is entry 135 * 480 + 240 = 65040.
            GifColorType c = map->Colors[gif->SavedImages[0].RasterBits[y * gif->SWidth + x]];
            return Rgba{c.Red, c.Green, c.Blue, 255};
        };
        // The lambda reads the global palette without a check of its own, so a GIF that has none
        // must be stopped here.
        if (map && gif->ImageCount > 0) {
            d.centreOfFirst = colour(gif->SWidth / 2, gif->SHeight / 2);
            d.cornerOfFirst = colour(3, 3);
        }
    }
    // Closing frees the frames and the palette, so everything needed has been copied out by now.
    DGifCloseFile(gif, &error);
    return d;
}

class ReplayExporterTest : public ::testing::Test {
protected:
    // Static, so the renderer is made once for the suite and outlives the engine that each test
    // creates.
    static void SetUpTestSuite() {
        RendererSettings settings;
        settings.window = {480, 270, true};
        renderer = new Renderer(settings);
    }
    static void TearDownTestSuite() {
        delete renderer;
        renderer = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(DataDir::set(tmp / "data")); }

    static inline Renderer* renderer = nullptr;
    Engine engine;
    test::TempDir tmp;
};

} // namespace

TEST_F(ReplayExporterTest, GifReadsBackWithItsFramesSizeDelaysAndExactFlatColours) {
    std::vector<std::uint8_t> bytes = ReplayExporter::gif(movingBoxRecording(), {0, 1}, ReplayShotView{});
    ASSERT_FALSE(bytes.empty());
    DecodedReplayGif gif = decodeReplayGif(bytes);
    EXPECT_EQ(gif.width, 480);
    EXPECT_EQ(gif.height, 270);
    EXPECT_EQ(gif.frames, 25);
    // 25 delays of 4 hundredths add up to exactly the one second asked for; the moment at the end
    // does not get a 26th frame.
    EXPECT_EQ(gif.delays, std::vector<int>(25, 4)); // 25 frames a second in hundredths
    // Compared for equality, so the palette has to keep flat colours as they are, without blending
    // or dithering.
    EXPECT_EQ(gif.centreOfFirst, replayRed);
    EXPECT_EQ(gif.cornerOfFirst, replaySky);
}

TEST_F(ReplayExporterTest, PictureAndGifGoToTheReplaysFolderUnderFreeNames) {
    auto recording = movingBoxRecording();
    std::optional<std::string> picture = ReplayExporter::savePicture(recording, 0.5f, {}, "Saw Wall!");
    ASSERT_TRUE(picture);
    // The space becomes a dash and the exclamation mark is dropped. Searching backwards from
    // position 0 tests for a prefix, which leaves the rest of the name open.
    EXPECT_EQ(picture->rfind("Replays/Saw-Wall-", 0), 0u) << *picture;
    std::optional<std::vector<std::uint8_t>> png = DataDir::readBytes(*picture);
    ASSERT_TRUE(png);
    std::optional<Image> image = decodePng(*png);
    ASSERT_TRUE(image);
    // The picture has its own size, whatever the 480 by 270 window of the renderer.
    EXPECT_EQ(image->width(), 1920);
    EXPECT_EQ(image->height(), 1080);

    Clock::WallTime when = Clock::now();
    std::string first = ReplayExporter::fileName("Saw Wall!", when, "gif");
    // Asking for a name does not reserve it; only a file that exists makes the next call choose
    // another. Both calls use the same time, so nothing else can tell the names apart.
    ASSERT_TRUE(DataDir::writeText(first, "taken"));
    std::string second = ReplayExporter::fileName("Saw Wall!", when, "gif");
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.gif");
    // Nothing usable is left of this title, so a default word takes its place and the path stays
    // inside the folder.
    EXPECT_EQ(ReplayExporter::fileName("../..", when, "gif").rfind("Replays/Replay-", 0), 0u);
}

struct ReplayStretchCase {
    float start, end;
    float wantStart, wantEnd;
};

class ReplayStretchTest : public ::testing::TestWithParam<ReplayStretchCase> {};

TEST_P(ReplayStretchTest, StretchStaysInsideTheRecordingAndAtMostTenSeconds) {
    ReplayRecording recording; // 20 seconds
    for (int step = 0; step <= 200; ++step) {
        recording.beginStep(float(step) / 10, {});
        recording.endStep();
    }
    const ReplayStretchCase& c = GetParam();
    // Takes an unfinished recording too: the length is known from its steps.
    ReplayStretch s = ReplayExporter::clampStretch(recording, {c.start, c.end});
    EXPECT_FLOAT_EQ(s.start, c.wantStart);
    EXPECT_FLOAT_EQ(s.end, c.wantEnd);
}

// A stretch that sticks out is moved rather than cut, so 19 to 21 keeps its two seconds as 18 to
// 20. One that is too long keeps its start: 2 to 18 becomes 2 to 12.
INSTANTIATE_TEST_SUITE_P(Table, ReplayStretchTest,
                         ::testing::Values(ReplayStretchCase{4, 6, 4, 6},     // inside
                                           ReplayStretchCase{6, 4, 4, 6},     // reversed
                                           ReplayStretchCase{2, 18, 2, 12},   // cut to ten seconds
                                           ReplayStretchCase{-1, 1, 0, 2},    // before the launch
                                           ReplayStretchCase{19, 21, 18, 20}, // past the end
                                           ReplayStretchCase{3, 3, 3, 3}));   // one frame
