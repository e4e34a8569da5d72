/*
 * Feeds made-up frame durations to the frame statistics and checks the rate and the 99th
 * percentile they report.
 */
#include "engine/time/FrameStats.h"

#include <gtest/gtest.h>
#include <limits>

using namespace sd;

namespace {

class FrameStatsTest : public ::testing::Test {
protected:
    // The statistics are static, so frames left over would count in the next test.
    void TearDown() override { FrameStats::reset(); }
};

TEST_F(FrameStatsTest, CountsTheLastSecondOfFrames) {
    EXPECT_EQ(FrameStats::fps(), 0);
    EXPECT_EQ(FrameStats::frameTimeP99Ms(), 0);
    // Ninety frames last 1.5 seconds, of which only the last 60 fit into one second.
    for (int i = 0; i < 90; ++i)
        FrameStats::record(1.f / 60.f);
    EXPECT_EQ(FrameStats::fps(), 60) << "frames older than a second are dropped";
    EXPECT_NEAR(FrameStats::frameTimeP99Ms(), 16.667f, 0.01f);
}

// One slow frame in a hundred sets the 99th percentile; two in a hundred stay above it too.
TEST_F(FrameStatsTest, ThePercentileShowsTheSlowFrames) {
    for (int i = 0; i < 99; ++i)
        FrameStats::record(0.005f);
    FrameStats::record(0.04f);
    EXPECT_NEAR(FrameStats::frameTimeP99Ms(), 5, 0.01f)
        << "one frame in a hundred is above the 99th percentile";
    FrameStats::record(0.04f);
    EXPECT_NEAR(FrameStats::frameTimeP99Ms(), 40, 0.01f);
    // All 101 frames together take 0.575 seconds, so none has been dropped yet.
    EXPECT_EQ(FrameStats::fps(), 101);
}

TEST_F(FrameStatsTest, NonsenseDurationsAreIgnored) {
    FrameStats::record(-1);
    FrameStats::record(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(FrameStats::fps(), 0);
}

} // namespace
