/*
 * Fills a pointer-keyed map with 500 entries, looks up present and absent keys, clears it and does
 * it all again, so that both growth and reuse after clearing are covered.
 */
#include "engine/scene/PointerMap.h"

#include <gtest/gtest.h>
#include <vector>

using namespace sd;

TEST(PointerMap, KeepsEachKeysValueThroughGrowthAndClears) {
    // The elements' addresses are the keys, so this vector must not be resized while the map is in
    // use.
    std::vector<int> keys(1000);
    PointerMap<int, int> map;
    EXPECT_FALSE(map.contains(&keys[0])) << "empty, before any room is made";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Only the even keys go in, so the odd ones are near misses among them.
        for (std::size_t i = 0; i < keys.size(); i += 2) {
            auto [value, inserted] = map.tryEmplace(&keys[i]);
            EXPECT_TRUE(inserted);
            EXPECT_EQ(value, 0) << "new values start default-made";
            // Writes into the map through the returned reference. Adding the round makes a value
            // left over from before the clear show up.
            value = int(i) + round;
        }
        EXPECT_EQ(map.size(), keys.size() / 2);
        auto [again, inserted] = map.tryEmplace(&keys[10]);
        EXPECT_FALSE(inserted);
        EXPECT_EQ(again, 10 + round);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_EQ(map.contains(&keys[i]), i % 2 == 0) << i;
            if (i % 2 == 0) {
                ASSERT_EQ(map.at(&keys[i]), int(i) + round) << i;
            }
        }
        map.clear();
        EXPECT_EQ(map.size(), 0u);
        EXPECT_FALSE(map.contains(&keys[0]));
    }
}
