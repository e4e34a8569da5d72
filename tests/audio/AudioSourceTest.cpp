/*
 * Checks how an audio source keeps its play position and its playing state through pitch, looping,
 * pausing, one-shots and activation. Most tests make a source, start it, step real time in
 * hundredths of a second and compare the position with one worked out by hand. Others load the
 * fields from JSON or pass bad levels and look for the log line. Times are tested a little before
 * and after an expected end, so a small rounding error does not decide the result.
 */
#include "engine/audio/AudioSource.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioClips.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <limits>

using namespace sd;
using sd::test::AudioTest;

namespace {

class AudioSourceTest : public AudioTest {
protected:
    // Sets the source up without starting it, so a test can change pitch or other settings before
    // play.
    AudioSource& source(const char* clip, bool loop = false) {
        auto& s = GameObject::create("speaker").addComponent<AudioSource>();
        s.setClip(clip);
        s.setLoop(loop);
        return s;
    }
    static float lengthOf(const char* clip) { return AudioClips::get(clip)->length(); }
};

class OneShotPitch : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

} // namespace

TEST_P(OneShotPitch, PlaysForLengthOverPitch) {
    AudioSource& s = source("explosion");
    s.setPitch(GetParam());
    s.play();
    // A higher pitch plays the clip faster: 2.2 s of clip last 4.4 s at pitch 0.5 and 1.1 s at
    // pitch 2.
    double duration = lengthOf("explosion") / GetParam();
    advance(duration - 0.05);
    EXPECT_TRUE(s.isPlaying());
    // time() counts in clip seconds, not elapsed ones: at pitch 0.5, 4.35 s of waiting gives
    // 2.175.
    EXPECT_NEAR(s.time(), (duration - 0.05) * GetParam(), 0.01);
    advance(0.1);
    EXPECT_FALSE(s.isPlaying());
    // A sound that runs out goes back to the start of its clip.
    EXPECT_EQ(s.time(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, OneShotPitch, ::testing::Values(0.5f, 0.75f, 1.f, 2.f));

TEST_F(AudioSourceTest, PitchChangeAppliesToThePlayingSound) {
    AudioSource& s = source("explosion"); // 2.2 s
    s.play();
    advance(0.6);
    s.setPitch(2);
    EXPECT_NEAR(s.time(), 0.6, 0.01) << "the part already played is kept";
    advance(0.75); // 1.6 s of clip left at double speed: ends 0.8 s after the change
    EXPECT_TRUE(s.isPlaying());
    // 0.6 s at normal speed plus 0.75 s at double speed is 0.6 + 1.5 = 2.1.
    EXPECT_NEAR(s.time(), 2.1, 0.01);
    advance(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    AudioSource& s = source("engine-loop", true);
    s.play();
    // Three full passes leave only the extra 0.25 s in the position.
    advance(3 * lengthOf("engine-loop") + 0.25);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25, 0.01);

    s.setLoop(false); // the current pass finishes, then it stops
    // From 0.25 this reaches 0.05 s before the end of the pass; the next 0.1 s crosses it, and
    // with looping off the sound stops.
    advance(lengthOf("engine-loop") - 0.3);
    EXPECT_TRUE(s.isPlaying());
    advance(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeWhileGameTimeStands) {
    Time::setTimeScale(0); // the pause menu
    AudioSource& s = source("hit");
    s.play();
    // At time scale 0 no game time passes, so the hit can end only if sources follow real time.
    advance(lengthOf("hit") + 0.05);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopRewinds) {
    AudioSource& s = source("engine-loop", true);
    s.play();
    advance(0.3);
    s.pause();
    // A source paused by itself reports that it is not playing, unlike one held by
    // AudioDevice::pauseAll.
    EXPECT_FALSE(s.isPlaying());
    advance(1);
    EXPECT_NEAR(s.time(), 0.3, 0.01);
    s.unPause();
    advance(0.2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 0.01);

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    s.unPause();
    EXPECT_FALSE(s.isPlaying()) << "unPause does not revive a stopped sound";
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0, 0.001);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClip) {
    AudioSource& s = source("engine-loop", true);
    s.play();
    // The count already includes the loop, which is why it later falls to one below this value.
    int before = AudioDevice::playingVoices();
    s.playOneShot("hit"); // 0.3 s
    advance(0.2);
    s.playOneShot("hit", 0.5f);
    EXPECT_EQ(AudioDevice::playingVoices(), before + 2);
    // The first hit is now at 0.35 s, past its 0.3 s; the second is only at 0.15 s.
    advance(0.15);
    EXPECT_EQ(AudioDevice::playingVoices(), before + 1) << "the first hit is over, the second is not";
    EXPECT_NEAR(s.time(), 0.35, 0.01) << "one-shots leave the clip's position alone";

    s.stop();
    EXPECT_EQ(AudioDevice::playingVoices(), before - 1) << "stop silences the one-shots too";
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying) {
    auto& s = GameObject::create("speaker").addComponent<AudioSource>();
    s.playOneShot("click");
    EXPECT_TRUE(s.isPlaying());
    advance(lengthOf("click") + 0.02);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrDestroyedObjectFallsSilent) {
    AudioSource& s = source("engine-loop", true);
    // With this left on, activating the object again would start the loop and hide what the test
    // looks for.
    s.playOnAwake = false;
    s.play();
    s.playOneShot("explosion");
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    EXPECT_FALSE(s.isPlaying()) << "without playOnAwake nothing restarts";

    int before = AudioDevice::playingVoices();
    AudioSource& other = source("engine-loop", true);
    other.play();
    other.playOneShot("explosion");
    EXPECT_EQ(AudioDevice::playingVoices(), before + 2);
    GameObject::destroy(other.gameObject());
    // A frame has to pass before the destroyed object's voices are counted again.
    advance(0.01);
    EXPECT_EQ(AudioDevice::playingVoices(), before);
}

TEST_F(AudioSourceTest, TemplateFieldsAndPlayOnAwake) {
    GameObject& object = GameObject::create("engine");
    // The object stays inactive while its fields load, so that playOnAwake starts with the clip,
    // pitch and loop already set.
    object.setActive(false);
    auto& s = object.addComponent<AudioSource>();
    LoadContext ctx;
    ctx.root = &object;
    ComponentRegistry::load(s, Json{{"clip", "engine-loop"}, {"volume", 0.4}, {"pitch", 1.5}, {"loop", true}},
                            ctx);
    EXPECT_EQ(ComponentRegistry::nameOf(s), "AudioSource");
    EXPECT_FALSE(s.isPlaying());

    object.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.volume(), 0.4f);
    advance(1);
    EXPECT_TRUE(s.isPlaying());
    // One second at pitch 1.5 covers 1.5 s of clip, and fmod takes off the passes already
    // completed.
    EXPECT_NEAR(s.time(), std::fmod(1.5, lengthOf("engine-loop")), 0.01);

    object.setActive(false);
    object.setActive(true);
    EXPECT_NEAR(s.time(), 0, 0.001) << "each enable starts over";
}

TEST_F(AudioSourceTest, OddTemplateLevelsAreBroughtIntoRange) {
    GameObject& object = GameObject::create("speaker");
    object.setActive(false);
    auto& s = object.addComponent<AudioSource>();
    LoadContext ctx;
    ctx.root = &object;
    ComponentRegistry::load(s, Json{{"clip", "hit"}, {"volume", 7}, {"pitch", -2}}, ctx);
    // Capturing starts after the load, so the pitch message must come from activation, where the
    // loaded levels are brought into range.
    LogCapture log;
    object.setActive(true);
    EXPECT_FLOAT_EQ(s.volume(), 1);
    EXPECT_FLOAT_EQ(s.pitch(), 0);
    EXPECT_TRUE(log.contains("pitch -2"));
}

TEST_F(AudioSourceTest, MissingClipIsQuiet) {
    LogCapture log;
    AudioSource& s = source("no-such-sound");
    s.play();
    s.playOneShot("");
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.contains("no clip named 'no-such-sound'"));
    EXPECT_TRUE(log.contains("has no clip to play"));
}

// One given value goes to both setters, with the result expected from each.
struct LevelCase {
    float given;
    float pitch;  // what setPitch keeps
    float volume; // what setVolume keeps
};

class OutOfRangeLevels : public AudioSourceTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(OutOfRangeLevels, AreClampedWithALogLine) {
    AudioSource& s = source("hit");
    LogCapture log;
    s.setPitch(GetParam().given);
    s.setVolume(GetParam().given);
    EXPECT_FLOAT_EQ(s.pitch(), GetParam().pitch);
    EXPECT_FLOAT_EQ(s.volume(), GetParam().volume);
    EXPECT_TRUE(log.contains("outside"));
}

// Finite values go to the nearest limit: 20 becomes pitch 10 and volume 1. NaN and infinity have
// no useful nearest limit and become 1 for both, so infinity does not end at pitch 10.
INSTANTIATE_TEST_SUITE_P(Table, OutOfRangeLevels,
                         ::testing::Values(LevelCase{-1, 0, 0}, LevelCase{20, 10, 1},
                                           LevelCase{std::numeric_limits<float>::quiet_NaN(), 1, 1},
                                           LevelCase{std::numeric_limits<float>::infinity(), 1, 1}));
