/*
 * Takes an audio ad through its cycle on simulated time: start, load, play with the game's sound
 * lowered, pause, close and load again. The engine clock moves on in run() alone, so every wait in
 * a test is a known number of frames. The callbacks from record() append to the fixture's event
 * list, which lets a test compare the order of events as well as the final state.
 */
#include "engine/sdk/LocalAudioAds.h"

#include "engine/audio/AudioMix.h"
#include "engine/platform/Random.h"
#include "engine/scene/Engine.h"
#include "engine/sdk/AudioAdIcon.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

constexpr const char* key = "5e0c4a7f-2b61-4d3e-9a8c-71f2d6b0e9a4";

class LocalAudioAdsTest : public ::testing::Test {
protected:
    // Work queued on DelayedWorker needs its own call after each engine frame, or the answers it
    // carries would not arrive. run(0.5f) is 30 frames.
    void run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            engine.frame(1.f / 60.f);
            DelayedWorker::runDueTasks();
        }
    }
    AudioAdSettings settings(float fill = 1) {
        return {.appKey = key,
                .placementId = "100000001",
                .fillRate = fill,
                .loadDelay = 1,
                .length = 3,
                .duckVolume = 0.25f};
    }

    Engine engine;
    std::vector<std::string> events;
    AudioAdEvents record() {
        AudioAdEvents e;
        e.availabilityChanged = [this](bool a) { events.push_back(a ? "available" : "unavailable"); };
        e.shown = [this] { events.push_back("shown"); };
        e.clicked = [this] { events.push_back("clicked"); };
        e.closed = [this] { events.push_back("closed"); };
        return e;
    }
};

TEST_F(LocalAudioAdsTest, PlaysBehindItsIconWithTheGameDuckedThenLoadsTheNext) {
    AudioMix::setMaster(0.8f);
    LocalAudioAds ads(settings());
    bool started = false;
    ads.initialize(key, [&](bool ok, const std::string&) { started = ok; });
    run(0.1f);
    ASSERT_TRUE(started);
    ads.createIconAd("100000001", record());
    ads.setIconPosition(AudioIconCorner::TopLeft, {60, 0}, 70);
    // 30 frames here and 36 below make 1.1 s, so the two checks fall on either side of the 1 s
    // loadDelay.
    run(0.5f);
    EXPECT_FALSE(ads.isAvailable()) << "a load takes a second of the engine clock";
    run(0.6f);
    ASSERT_TRUE(ads.isAvailable());

    ads.show();
    EXPECT_TRUE(ads.isPlaying());
    EXPECT_EQ(AudioAdIcon::instance().rect(), (Rect{60, 0, 70, 70}));
    // The master level 0.8 times the duckVolume 0.25 gives 0.2.
    EXPECT_FLOAT_EQ(AudioMix::gain(AudioChannel::Music), 0.2f) << "ducked under the player's own level";
    ads.pause(true);
    run(5); // the app is in the background: the ad holds its place
    EXPECT_TRUE(ads.isPlaying());
    ads.pause(false);
    run(3.1f);
    EXPECT_FALSE(ads.isPlaying());
    EXPECT_FLOAT_EQ(AudioMix::gain(AudioChannel::Effects), 0.8f) << "the player's level comes back exactly";
    EXPECT_EQ(events, (std::vector<std::string>{"available", "unavailable", "shown", "closed"}));
    run(1.1f);
    EXPECT_TRUE(ads.isAvailable()) << "the next one";
    // The mix is process-wide, so the 0.8 set above would otherwise outlast the fixture.
    AudioMix::reset();
}

TEST_F(LocalAudioAdsTest, WithoutAKeyOrAnAdNothingPlays) {
    LocalAudioAds noKey(settings());
    std::string error;
    noKey.initialize("short", [&](bool, const std::string& e) { error = e; });
    run(0.1f);
    EXPECT_NE(error, "");
    noKey.createIconAd("100000001", record());
    run(2);
    EXPECT_FALSE(noKey.isAvailable());

    // With a fillRate of 0, twice the load delay still brings no ad, so show() has nothing to
    // play.
    LocalAudioAds empty(settings(0));
    empty.initialize(key, {});
    run(0.1f);
    empty.createIconAd("100000001", record());
    run(2);
    empty.show();
    EXPECT_FALSE(empty.isPlaying());
}

} // namespace
} // namespace sd
