/*
 * Cleans the outline, turns it counter-clockwise and returns it whole if Box2D can take it,
 * otherwise cuts off one ear at a time until a triangle is left. The orientation step has to come
 * first, because the convexity, ear and inside tests all read a positive cross product as a left
 * turn.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace sd {
namespace {

constexpr std::size_t maxPieceSize = 8; // Box2D's b2_maxPolygonVertices
constexpr float epsilon = 1e-7f;

// Twice the signed area of the triangle o, a, b: (0,0), (1,0), (0,1) gives 1, the reverse order
// -1.
float cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float signedArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool isConvex(const std::vector<Vector2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -epsilon) return false;
    return true;
}

// The border counts as inside, so a point lying on an ear's edge blocks the cut.
bool inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

std::vector<std::vector<Vector2>> convexPieces(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> p;
    // epsilon is compared with a squared distance, so neighbours closer than about 0.0003 merge.
    for (Vector2 v : polygon)
        if (p.empty() || (v - p.back()).sqrMagnitude() > epsilon) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= epsilon)
        p.pop_back();
    if (p.size() < 3 || std::fabs(signedArea(p)) <= epsilon) return {};
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (isConvex(p) && p.size() <= maxPieceSize) return {p};

    std::vector<std::vector<Vector2>> triangles;
    // Each pass removes one corner, so n points give at most n - 2 triangles: an L of 6 points
    // gives up to 4.
    while (p.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < p.size() && !cut; ++i) {
            std::size_t prev = (i + p.size() - 1) % p.size(), next = (i + 1) % p.size();
            Vector2 a = p[prev], b = p[i], c = p[next];
            if (cross(a, b, c) <= epsilon) continue; // reflex or flat corner
            bool empty = true;
            for (std::size_t j = 0; j < p.size() && empty; ++j)
                if (j != prev && j != i && j != next && inside(p[j], a, b, c)) empty = false;
            if (!empty) continue;
            triangles.push_back({a, b, c});
            p.erase(p.begin() + std::ptrdiff_t(i));
            cut = true;
        }
        if (!cut) return triangles;
    }
    if (cross(p[0], p[1], p[2]) > epsilon) triangles.push_back(p);
    return triangles;
}

} // namespace sd
