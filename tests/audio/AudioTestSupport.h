#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMix.h"
#include "engine/scene/Engine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace sd::test {

// A fresh engine on OpenAL's null output, advanced in exact hundredths of a second of real time.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioDevice::open(AudioDevice::Output::Null); }
    void TearDown() override {
        AudioDevice::resumeAll();
        AudioDevice::setMuted(false);
        AudioMix::reset();
    }
    void advance(double seconds) { engine.run(int(std::lround(seconds * 100)), 0.01f); }

    Engine engine;
};

} // namespace sd::test
