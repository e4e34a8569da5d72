#include "engine/physics/PairSet.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace sd;

// Inserts and removals in a random order, checked against an ordered set after each: removal moves the
// entries after a hole back, and any it moves wrongly become unreachable.
TEST(PairSet, AgreesWithAnOrderedSetThroughInsertsAndRemovals) {
    std::mt19937 random(7);
    // Few distinct ids, so pairs come back after removal and probe runs grow long.
    std::uniform_int_distribution<std::uint64_t> id(1, 40);
    PairSet set;
    std::set<PairSet::Pair> reference;
    for (int step = 0; step < 20000; ++step) {
        PairSet::Pair p{id(random), id(random)};
        if (random() % 3 == 0) {
            ASSERT_EQ(set.erase(p), reference.erase(p) == 1) << step;
        } else {
            ASSERT_EQ(set.insert(p), reference.insert(p).second) << step;
        }
        ASSERT_EQ(set.size(), reference.size());
        if (step % 500 != 0) continue;
        for (std::uint64_t a = 1; a <= 40; ++a)
            for (std::uint64_t b = 1; b <= 40; ++b) {
                ASSERT_EQ(set.contains({a, b}), reference.count({a, b}) == 1) << step;
            }
    }
    EXPECT_FALSE(PairSet().contains({1, 2}));
    EXPECT_FALSE(PairSet().erase({1, 2}));
}
