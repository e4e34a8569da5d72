/*
 * Checks the seeded generator behind Random: the same seed repeats the same values, and results
 * stay within their bounds and spread over them. The generator is shared state, so the tests seed
 * it before drawing, which also makes the statistical checks repeatable.
 */
#include "engine/platform/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace sd {
namespace {

// Mixes the kinds of draw in one sequence, so a kind that took a varying amount from the generator
// without the seed deciding it would shift what follows. Yields 250 values, five per pass.
std::vector<float> drawMixedSequence() {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(float(Random::range(0, 1000)));
        values.push_back(Random::range(-3.f, 8.f));
        values.push_back(Random::value());
        Vector2 point = Random::insideUnitCircle();
        values.push_back(point.x);
        values.push_back(point.y);
    }
    return values;
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
    Random::seed(1234);
    auto first = drawMixedSequence();
    Random::seed(1234);
    EXPECT_EQ(drawMixedSequence(), first);
    Random::seed(1235);
    EXPECT_NE(drawMixedSequence(), first);
}

// Pins the distributions themselves: a change here breaks every recorded replay.
TEST(RandomTest, SequenceIsStableAcrossBuilds) {
    Random::seed(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(Random::range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    struct Case {
        int lo, hi, expectedMin, expectedMax;
    };
    Random::seed(7);
    // An empty range (5, 5) or a reversed one (7, 2) gives the lower argument. For 0 to 10, the
    // 2000 draws must hit all ten values from 0 to 9.
    for (const Case& c : {Case{0, 10, 0, 9}, Case{-5, 5, -5, 4}, Case{3, 4, 3, 3}, Case{5, 5, 5, 5},
                          Case{7, 2, 7, 7}, Case{INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1}}) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(Random::range(c.lo, c.hi));
        EXPECT_EQ(*seen.begin(), c.expectedMin);
        EXPECT_EQ(*seen.rbegin(), c.expectedMax);
        EXPECT_EQ(int(seen.size()), c.expectedMax - c.expectedMin + 1);
    }
    for (int i = 0; i < 2000; ++i) {
        // The width of this range doesn't fit in an int, so hi - lo must not be computed as one.
        int n = Random::range(INT_MIN, INT_MAX);
        EXPECT_LT(n, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesStayWithinBothBounds) {
    struct Case {
        float lo, hi;
    };
    Random::seed(9);
    // Unlike the integer version, reversed bounds span the range between them. The last case is
    // about 6.8e38 wide, more than a float can hold, so range() must cope without a float hi - lo.
    for (const Case& c : {Case{0.f, 1.f}, Case{0.8f, 1.f}, Case{-360.f, 360.f}, Case{2.f, 2.f},
                          Case{5.f, -1.f}, Case{-3.4e38f, 3.4e38f}}) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        // Start at the opposite ends so that the first draw replaces both.
        float lowest = std::max(c.lo, c.hi), highest = std::min(c.lo, c.hi);
        for (int i = 0; i < 5000; ++i) {
            float x = Random::range(c.lo, c.hi);
            ASSERT_GE(x, std::min(c.lo, c.hi));
            ASSERT_LE(x, std::max(c.lo, c.hi));
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        // Spread over the range, not stuck at one end.
        float width = std::max(c.lo, c.hi) - std::min(c.lo, c.hi);
        // Draws must come within one percent of both ends: for 0.8 to 1 the lowest may be at most
        // 0.802.
        EXPECT_LE(lowest, std::min(c.lo, c.hi) + width * 0.01f);
        EXPECT_GE(highest, std::max(c.lo, c.hi) - width * 0.01f);
    }
}

TEST(RandomTest, PointsFillTheUnitCircle) {
    Random::seed(3);
    int quadrants[4] = {};
    for (int i = 0; i < 4000; ++i) {
        Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.f);
        // The index adds 1 for a negative x and 2 for a negative y, so (-0.5, -0.5) counts in slot
        // 3. An even spread puts about 1000 points in each, and 800 leaves room for chance.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    for (int count : quadrants)
        EXPECT_GT(count, 800);
}

} // namespace
} // namespace sd
