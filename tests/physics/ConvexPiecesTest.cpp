/*
 * Feeds outlines to `convexPieces` and checks the number of pieces, their vertex limit, their
 * winding and their summed area.
 */
#include "engine/physics/ConvexPieces.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

// Shoelace formula: positive for counter-clockwise points, negative for clockwise, zero for none.
// The square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float area(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return twice / 2;
}

} // namespace

TEST(ConvexPieces, SplitsOnlyWhatBox2dCannotTakeWhole) {
    struct Case {
        const char* what;
        std::vector<Vector2> polygon;
        std::size_t pieces;
        float area;
    };
    // Steps of 0.698 rad are about 40 degrees, so nine points go once round. That is one vertex
    // more than Box2D's limit of eight, hence 9 - 2 = 7 triangles.
    std::vector<Vector2> octagonPlusOne;
    for (int i = 0; i < 9; ++i)
        octagonPlusOne.push_back({std::cos(float(i) * 0.698f), std::sin(float(i) * 0.698f)});
    for (const Case& c : {
             Case{"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
             Case{"repeated points", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
             Case{"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
             Case{"nine-sided convex", octagonPlusOne, 7, area(octagonPlusOne)},
             Case{"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
             Case{"two points", {{0, 0}, {1, 1}}, 0, 0},
         }) {
        SCOPED_TRACE(c.what);
        auto pieces = convexPieces(c.polygon);
        EXPECT_EQ(pieces.size(), c.pieces);
        float total = 0;
        for (auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_GT(area(piece), 0) << "counter-clockwise";
            total += area(piece);
        }
        // The L shape must add up to 2 + 1 = 3; lost area would show here even if the piece count
        // were right.
        EXPECT_NEAR(total, c.area, 1e-4f);
    }
}
