/*
 * Feeds score events into short recordings and checks which of them become markers on the replay's
 * time line. Damage is added up per step and then measured against the biggest hit of the whole
 * recording, while breaks and tears are marked whatever their amount. A helper writes the steps
 * and events in order, and the tests compare the markers' kinds, amounts and order.
 */
#include "game/replay/ReplayMarkers.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

// Ten steps a tenth of a second apart, and score events at chosen steps.
ReplayRecording
recordingWithScoreEvents(std::initializer_list<std::tuple<int, SCORE_TYPE, long long>> events) {
    ReplayRecording recording;
    int step = 0;
    // The step counter lives outside, so each call continues where the last one stopped. Two
    // events at the same step add no step between them, which is what makes them one hit.
    auto advanceTo = [&](int target) {
        for (; step <= target; ++step) {
            recording.beginStep(float(step) / 10, {});
            recording.endStep();
        }
    };
    advanceTo(0);
    for (const auto& [at, type, amount] : events) {
        advanceTo(at);
        // The event comes after its step has ended but carries that step's time, so time decides
        // where it belongs.
        recording.scoreEvent(float(at) / 10, type, amount);
    }
    advanceTo(9);
    recording.finish();
    return recording;
}

} // namespace

TEST(ReplayMarkers, BreaksTearsAndBigHitsAreMarkedInTimeOrder) {
    // The biggest hit comes after the damage of 100 at step 1, yet that one is dropped too: the
    // limit of 800 / 4 = 200 can be known only once all hits have been seen. Time in the air gets
    // no marker.
    ReplayRecording recording =
        recordingWithScoreEvents({{1, SCORE_TYPE::DAMAGE, 100},
                                  {2, SCORE_TYPE::DAMAGE, 300},
                                  {2, SCORE_TYPE::DAMAGE, 500}, // the same step: one hit of 800
                                  {3, SCORE_TYPE::BONEBREAK, 2000},
                                  {4, SCORE_TYPE::AIR, 100},
                                  {5, SCORE_TYPE::DAMAGE, 199}, // below a quarter of 800
                                  {6, SCORE_TYPE::DAMAGE, 200}, // exactly a quarter
                                  {7, SCORE_TYPE::DISMEMBER, 900},
                                  {8, SCORE_TYPE::VEHICLE, 50}});
    ReplayMarkers markers(recording);
    ASSERT_TRUE(markers.biggestHit());
    EXPECT_FLOAT_EQ(markers.biggestHit()->time, 0.2f);
    EXPECT_EQ(markers.biggestHit()->amount, 800);
    std::vector<std::pair<ReplayMarker::Kind, long long>> got;
    for (const ReplayMarker& m : markers.all())
        got.emplace_back(m.kind, m.amount);
    using K = ReplayMarker::Kind;
    EXPECT_EQ(got, (std::vector<std::pair<K, long long>>{{K::BigHit, 800},
                                                         {K::BoneBreak, 2000},
                                                         {K::BigHit, 200},
                                                         {K::Tear, 900},
                                                         {K::VehicleBreak, 50}}));
}

TEST(ReplayMarkers, AnAttemptWithoutHitsHasNoBiggestHitAndKeepsTheTwelveLargest) {
    EXPECT_FALSE(ReplayMarkers(recordingWithScoreEvents({{2, SCORE_TYPE::FLIP, 200}})).biggestHit());
    std::initializer_list<std::tuple<int, SCORE_TYPE, long long>> none{};
    EXPECT_TRUE(ReplayMarkers(recordingWithScoreEvents(none)).all().empty());

    ReplayRecording many;
    for (int step = 0; step < 30; ++step) {
        many.beginStep(float(step) / 60, {});
        // Every amount from 1000 to 1029 is far above a quarter of the biggest, about 257, so only
        // the cap on the number of hits can drop any.
        many.scoreEvent(float(step) / 60, SCORE_TYPE::DAMAGE, 1000 + step);
        many.endStep();
    }
    ReplayMarkers markers(many);
    ASSERT_EQ(markers.all().size(), std::size_t(ReplayMarkers::maxBigHits));
    // Amounts grow with time, so the first marker is also the smallest one kept: with twelve kept,
    // 1000 + 30 - 12 = 1018.
    EXPECT_EQ(markers.all().front().amount, 1000 + 30 - ReplayMarkers::maxBigHits);
    EXPECT_EQ(markers.biggestHit()->amount, 1029);
}
