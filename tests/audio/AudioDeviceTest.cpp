/*
 * Checks the device-wide controls (mute, listener volume, pause and close) on OpenAL's null
 * output, so no sound hardware is needed. Each test starts sources through one helper, changes the
 * device, steps time and reads the play positions. Positions keep moving while the device is muted
 * or closed and stand still under pauseAll.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <AL/al.h>

using namespace sd;
using sd::test::AudioTest;

namespace {

float alListenerGain() {
    // OpenAL gains are never negative, so -1 shows a query that wrote nothing and cannot pass for
    // a muted 0.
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

TEST_F(AudioDeviceTest, MuteIsSeparateFromListenerVolume) {
    ASSERT_TRUE(AudioDevice::isOpen());
    AudioDevice::setListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(alListenerGain(), 0.5f);

    AudioSource& s = playing("engine-loop", true);
    AudioDevice::setMuted(true);
    EXPECT_FLOAT_EQ(alListenerGain(), 0);
    // The volume the game set is still reported while the real gain is 0, which is how unmuting
    // can restore 0.5.
    EXPECT_FLOAT_EQ(AudioDevice::listenerVolume(), 0.5f);
    advance(0.5);
    EXPECT_TRUE(s.isPlaying()) << "muted sounds go on being tracked";

    AudioDevice::setMuted(false);
    EXPECT_FLOAT_EQ(alListenerGain(), 0.5f);

    LogCapture log;
    AudioDevice::setListenerVolume(3);
    EXPECT_FLOAT_EQ(AudioDevice::listenerVolume(), 1);
    EXPECT_TRUE(log.contains("listener volume"));
}

TEST_F(AudioDeviceTest, PauseAllHoldsEveryVoiceInPlace) {
    AudioSource& loop = playing("engine-loop", true);
    AudioSource& hit = playing("hit", false); // 0.3 s
    // The hit has 0.1 s left at this point, so the two paused seconds would end it many times over
    // if they counted.
    advance(0.2);
    AudioDevice::pauseAll();
    advance(2);
    EXPECT_NEAR(loop.time(), 0.2, 0.01);
    EXPECT_NEAR(hit.time(), 0.2, 0.01);
    EXPECT_TRUE(hit.isPlaying()) << "a held one-shot has not run out";

    // A sound started during the pause is held as well, and runs only after resumeAll.
    AudioSource& startedWhilePaused = playing("click", false);
    advance(1);
    EXPECT_TRUE(startedWhilePaused.isPlaying());

    AudioDevice::resumeAll();
    advance(0.05);
    EXPECT_NEAR(loop.time(), 0.25, 0.01);
    EXPECT_TRUE(hit.isPlaying());
    // The hit reaches 0.2 + 0.05 + 0.1 = 0.35 s, past its 0.3 s length.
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
    // At pitch 2, a tenth of a second moves the position by 0.2 s, from 0.4 to 0.6.
    advance(0.1);
    EXPECT_NEAR(s.time(), 0.6, 0.01);

    AudioDevice::open(AudioDevice::Output::Null);
    EXPECT_TRUE(AudioDevice::isOpen());
    AudioSource& fresh = playing("hit", false);
    EXPECT_TRUE(fresh.isPlaying());
}
