/*
 * Checks the audio device and the mix through the gains and playback times that sources report, on
 * OpenAL's null output so that no sound hardware is needed. Each test starts voices with the
 * playing() helper, changes the device or the mix, moves the engine on with the fixture's
 * advance() and reads the source back. Device and mix are process-wide, so a test may leave them
 * paused, muted or turned down: the fixture's teardown puts those settings back before the next
 * one.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <AL/al.h>
#include <limits>

using namespace sd;
using sd::test::AudioTest;

namespace {

// The gain starts at -1, which no valid listener gain equals, so a query that writes nothing fails
// the comparison instead of passing by chance.
float alListenerGain() {
    float gain = -1;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

AudioSource& playing(const char* clip, bool loop) {
    auto& s = GameObject::create("speaker").addComponent<AudioSource>();
    s.setClip(clip);
    s.setLoop(loop);
    s.play();
    return s;
}

} // namespace

using AudioDeviceTest = AudioTest;

TEST_F(AudioDeviceTest, NullOutputIsOpenButSilent) {
    EXPECT_TRUE(AudioDevice::isOpen());
    EXPECT_FALSE(AudioDevice::hasOutput());
}

TEST_F(AudioDeviceTest, MuteIsSeparateFromTheVolumeLevels) {
    ASSERT_TRUE(AudioDevice::isOpen());
    AudioMix::setMaster(0.5f);
    AudioSource& s = playing("engine-loop", true);
    AudioDevice::setMuted(true);
    EXPECT_FLOAT_EQ(alListenerGain(), 0);
    EXPECT_FLOAT_EQ(s.effectiveGain(), 0.5f) << "muting leaves the levels alone";
    advance(0.5);
    EXPECT_TRUE(s.isPlaying()) << "muted sounds go on being tracked";

    AudioDevice::setMuted(false);
    EXPECT_FLOAT_EQ(alListenerGain(), 1);
    EXPECT_FLOAT_EQ(s.effectiveGain(), 0.5f);
}

// A playing source is heard at volume × master × its channel's level × duck, and follows every change at
// once.
TEST_F(AudioDeviceTest, PlayingSourcesFollowTheirChannelsLevel) {
    AudioSource& music = playing("engine-loop", true);
    music.channel = AudioChannel::Music;
    music.setVolume(0.8f);
    music.play(); // the channel is taken when the clip starts
    AudioSource& effect = playing("engine-loop", true);
    effect.setVolume(0.5f);

    AudioMix::setLevel(AudioChannel::Music, 0.25f);
    // 0.8 × 0.25 gives 0.2, with master and duck still at 1.
    EXPECT_FLOAT_EQ(music.effectiveGain(), 0.2f);
    EXPECT_FLOAT_EQ(effect.effectiveGain(), 0.5f) << "the music slider leaves effects alone";

    AudioMix::setLevel(AudioChannel::Effects, 0.5f);
    AudioMix::setMaster(0.5f);
    // Music is now 0.8 × 0.5 × 0.25 = 0.1 and the effect 0.5 × 0.5 × 0.5 = 0.125.
    EXPECT_FLOAT_EQ(music.effectiveGain(), 0.1f);
    EXPECT_FLOAT_EQ(effect.effectiveGain(), 0.125f);

    AudioMix::setDuck(0.5f);
    EXPECT_FLOAT_EQ(effect.effectiveGain(), 0.0625f);
    AudioMix::setDuck(1);
    EXPECT_FLOAT_EQ(effect.effectiveGain(), 0.125f) << "ducking ends where the player left the levels";
    EXPECT_FLOAT_EQ(AudioMix::level(AudioChannel::Effects), 0.5f);

    LogCapture log;
    // The two bad values are treated differently: 3 is held to the top of the range, 1, while NaN
    // has no nearest level and leaves the master at 0.5.
    AudioMix::setLevel(AudioChannel::Music, 3);
    AudioMix::setMaster(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(AudioMix::level(AudioChannel::Music), 1);
    EXPECT_FLOAT_EQ(AudioMix::master(), 0.5f);
    EXPECT_TRUE(log.contains("outside"));
}

TEST_F(AudioDeviceTest, PauseAllHoldsEveryVoiceInPlace) {
    AudioSource& loop = playing("engine-loop", true);
    AudioSource& hit = playing("hit", false); // 0.3 s
    advance(0.2);
    AudioDevice::pauseAll();
    // Much longer than the 0.1 s the one-shot has left, so a voice that still ran would be over by
    // now.
    advance(2);
    EXPECT_NEAR(loop.time(), 0.2, 0.01);
    EXPECT_NEAR(hit.time(), 0.2, 0.01);
    EXPECT_TRUE(hit.isPlaying()) << "a held one-shot has not run out";

    AudioSource& startedWhilePaused = playing("click", false);
    advance(1);
    EXPECT_TRUE(startedWhilePaused.isPlaying());

    AudioDevice::resumeAll();
    // Both held voices go on from 0.2 s, so the 0.3 s one-shot is at 0.25 s here and past its end
    // after the next 0.1 s.
    advance(0.05);
    EXPECT_NEAR(loop.time(), 0.25, 0.01);
    EXPECT_TRUE(hit.isPlaying());
    advance(0.1);
    EXPECT_FALSE(hit.isPlaying());
    EXPECT_FALSE(startedWhilePaused.isPlaying());
}

TEST_F(AudioDeviceTest, CloseLeavesVoicesTrackingSilently) {
    AudioSource& s = playing("engine-loop", true);
    AudioDevice::close();
    EXPECT_FALSE(AudioDevice::isOpen());
    advance(0.4);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4, 0.01);
    s.setPitch(2); // no OpenAL source behind it any more
    // At pitch 2 a tenth of a second covers 0.2 s of the clip, from 0.4 to 0.6.
    advance(0.1);
    EXPECT_NEAR(s.time(), 0.6, 0.01);

    AudioDevice::open(AudioDevice::Output::Null);
    EXPECT_TRUE(AudioDevice::isOpen());
    AudioSource& fresh = playing("hit", false);
    EXPECT_TRUE(fresh.isPlaying());
}
