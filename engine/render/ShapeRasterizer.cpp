/*
 * Turns sprite shapes into pixels by asking, for each pixel centre, how far it lies from the
 * shape's edge. describe() reduces each shape type to two things, a signed distance function
 * (negative inside) and a bounding box, so paint() needs no code for a particular type. paint()
 * walks the box, turns distance into coverage, mixes fill, gradient and outline, and composites
 * the result over what the image already holds. Shapes are painted in list order, so later ones
 * cover earlier ones.
 */
#include "engine/render/ShapeRasterizer.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sd {
namespace {

using Distance = std::function<float(Vector2)>;

// Corners in sprite pixels. They limit the pixels paint() visits and also set the length of the
// gradient, so a looser box stretches the gradient.
struct Bounds {
    Vector2 min, max;
};

// Projects p onto the line through a and b, then clamps to the segment so points past an end
// measure to that end. When a equals b, t stays 0 and the result is the distance to that point,
// which makes a capsule with equal ends a circle.
float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? Mathf::clamp01(Vector2::dot(p - a, ab) / len2) : 0.f;
    return (p - (a + ab * t)).magnitude();
}

// Negative inside; the crossing count decides the sign, so any simple polygon works.
float polygonDistance(Vector2 p, const std::vector<Vector2>& v) {
    float best = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested too.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        best = std::min(best, segmentDistance(p, v[j], v[i]));
        // Counts edges crossed by a ray running right from p. The first test is true only when the
        // edge's ends lie on different sides of p.y, so the division by their y difference can't
        // be by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

// An empty list gives an inverted box (min above max), so callers pass at least one point.
Bounds boundsOf(const std::vector<Vector2>& points) {
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector2 p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Alternates tip and notch corners, 180 / tips degrees apart: 5 tips give 10 corners at 36 degree
// steps. A count below 2 is raised to 2, which yields 4 corners and so passes describe()'s minimum
// of 3.
std::vector<Vector2> starPoints(const SpriteShape& s, Vector2 center) {
    std::vector<Vector2> points;
    int tips = std::max(s.count, 2);
    for (int i = 0; i < tips * 2; ++i) {
        float angle = (s.rotation + 180.f * float(i) / float(tips)) * Mathf::Deg2Rad;
        float r = i % 2 == 0 ? s.radius : s.innerRadius;
        points.push_back({center.x + std::sin(angle) * r, center.y - std::cos(angle) * r});
    }
    return points;
}

// A faded outline's strength at a depth into it (0 at the shape's edge, 1 at its inner edge): flat at both
// ends, so neither the edge nor the point where the fade ends shows as a line.
float fadeAt(float depth) {
    // Smoothstep turned upside down: a depth of 0.25 gives 1 - 0.0625 * 2.5, about 0.84.
    float t = Mathf::clamp01(depth);
    return 1.f - t * t * (3.f - 2.f * t);
}

// Degrees clockwise from 12 o'clock in [0, 360).
float clockAngle(Vector2 d) {
    // The swapped arguments and negated y put zero at the top with y pointing down: a point to the
    // right gives 90, one to the left gives -90 and becomes 270.
    float a = std::atan2(d.x, -d.y) * Mathf::Rad2Deg;
    return a < 0 ? a + 360.f : a;
}

// The shape's signed distance in pixels and its bounds; false for an unknown type.
bool describe(const SpriteShape& s, int width, int height, Distance& distance, Bounds& bounds) {
    // One negative coordinate is enough to replace both with the sprite's centre.
    Vector2 center = s.center.x < 0 || s.center.y < 0 ? Vector2{width / 2.f, height / 2.f} : s.center;
    if (s.type == "roundedBox") {
        Rect r = s.rect.width > 0 && s.rect.height > 0 ? s.rect : Rect{0, 0, float(width), float(height)};
        Vector2 half{r.width / 2, r.height / 2};
        Vector2 c = r.center();
        // Limited to half the shorter side, so a 100 x 40 box asking for 30 gets 20 and its short
        // ends become half circles.
        float radius = std::min({s.radius, half.x, half.y});
        distance = [=](Vector2 p) {
            // Folds the box onto one quadrant and measures from the centre of the corner's circle.
            // In a 100 x 40 box with radius 10, the middle of the right edge gives q = (10, -10),
            // hence 10 + 0 - 10 = 0, exactly on the edge.
            Vector2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
            Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
            return outside.magnitude() + std::min(std::max(q.x, q.y), 0.f) - radius;
        };
        bounds = {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
    } else if (s.type == "circle") {
        float radius = s.radius > 0 ? s.radius : std::min(width, height) / 2.f;
        distance = [=](Vector2 p) { return (p - center).magnitude() - radius; };
        bounds = {center - Vector2{radius, radius}, center + Vector2{radius, radius}};
    } else if (s.type == "capsule") {
        Vector2 a = s.from, b = s.to;
        float radius = s.radius;
        distance = [=](Vector2 p) { return segmentDistance(p, a, b) - radius; };
        bounds = boundsOf({a, b});
        bounds = {bounds.min - Vector2{radius, radius}, bounds.max + Vector2{radius, radius}};
    } else if (s.type == "polygon" || s.type == "star") {
        std::vector<Vector2> points = s.type == "star" ? starPoints(s, center) : s.points;
        if (points.size() < 3) return false;
        // The closure owns a copy of the corners because it is called after this function has
        // returned.
        distance = [points](Vector2 p) { return polygonDistance(p, points); };
        bounds = boundsOf(points);
    } else if (s.type == "arc") {
        float radius = s.radius, half = s.thickness / 2;
        // An end before the start clamps to a sweep of 0, which leaves a dot at the start; more
        // than a full turn clamps to a closed ring.
        float start = s.startAngle, sweep = std::clamp(s.endAngle - s.startAngle, 0.f, 360.f);
        auto at = [=](float degrees) {
            float a = degrees * Mathf::Deg2Rad;
            return center + Vector2{std::sin(a), -std::cos(a)} * radius;
        };
        Vector2 capA = at(start), capB = at(start + sweep);
        distance = [=](Vector2 p) {
            Vector2 d = p - center;
            // Angle past the start, wrapped so arcs may cross 12 o'clock. With start 350 and sweep
            // 20, a pixel at 5 degrees gives 375, then 15, and is inside. Adding 720 keeps the
            // value from going negative for starts up to 720.
            float rel = std::fmod(clockAngle(d) - start + 720.f, 360.f);
            if (sweep >= 360.f || rel <= sweep) return std::fabs(d.magnitude() - radius) - half;
            // Beyond the sweep, the distance to the nearer end point rounds off the line's ends.
            return std::min((p - capA).magnitude(), (p - capB).magnitude()) - half;
        };
        // Covers the full ring even for a short arc, so a gradient runs across the whole circle.
        float extent = radius + half;
        bounds = {center - Vector2{extent, extent}, center + Vector2{extent, extent}};
    } else {
        return false;
    }
    return true;
}

} // namespace

Image ShapeRasterizer::rasterize(const SpriteDefinition& definition) {
    Image image(definition.width, definition.height);
    for (const SpriteShape& shape : definition.shapes)
        paint(image, shape);
    return image;
}

void ShapeRasterizer::paint(Image& image, const SpriteShape& shape) {
    Distance distance;
    Bounds bounds;
    if (!describe(shape, image.width(), image.height(), distance, bounds)) {
        Log::warn("Sprite shape of type \"{}\" skipped: unknown type or too few points", shape.type);
        return;
    }
    bool outlined = shape.outlineWidth > 0 && shape.outline.a > 0;
    bool gradient = shape.gradientTo.a > 0;
    float angle = shape.gradientAngle * Mathf::Deg2Rad;
    // y is negated because it points down in the image: 90 degrees gives (0, -1), upwards.
    Vector2 dir{std::cos(angle), -std::sin(angle)};
    Vector2 mid = (bounds.min + bounds.max) * 0.5f;
    Vector2 size = bounds.max - bounds.min;
    // Length of the bounds measured along the gradient, so the blend runs from 0 to 1 across the
    // box. For 64 x 32 at 90 degrees it is 32, and the top edge gives 16 / 32 + 0.5 = 1. The
    // minimum avoids dividing by zero.
    float extent = std::max(std::fabs(size.x * dir.x) + std::fabs(size.y * dir.y), 1e-3f);

    // The margin leaves room for coverage that reaches half a pixel past the edge; clamping to the
    // image keeps pixel access in range.
    int x0 = std::max(0, int(std::floor(bounds.min.x)) - 2);
    int y0 = std::max(0, int(std::floor(bounds.min.y)) - 2);
    int x1 = std::min(image.width(), int(std::ceil(bounds.max.x)) + 2);
    int y1 = std::min(image.height(), int(std::ceil(bounds.max.y)) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            float d = distance(p);
            // Half a pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
            float coverage = Mathf::clamp01(0.5f - d);
            if (coverage <= 0) continue;
            Color fill = gradient ? Color::lerp(shape.fill, shape.gradientTo,
                                                Mathf::clamp01(Vector2::dot(p - mid, dir) / extent + 0.5f))
                                  : shape.fill;
            // The same edge moved inwards by the outline width; the ring is what lies between the
            // two. With width 3 and d = -3, coverage is 1 and inner 0.5, leaving 0.5 for the ring.
            // Without an outline the ring is 0.
            float inner = outlined ? Mathf::clamp01(0.5f - (d + shape.outlineWidth)) : coverage;
            float ring = coverage - inner;
            // Only the ring weakens; the fill doesn't grow to replace it, so whatever was painted
            // below shows through the faded part.
            if (outlined && shape.outlineFade) ring *= fadeAt(-d / shape.outlineWidth);
            // Premultiplied source, then "over" the destination.
            float sa = fill.a * inner + shape.outline.a * ring;
            float sr = fill.r * fill.a * inner + shape.outline.r * shape.outline.a * ring;
            float sg = fill.g * fill.a * inner + shape.outline.g * shape.outline.a * ring;
            float sb = fill.b * fill.a * inner + shape.outline.b * shape.outline.a * ring;
            Color dst = image.pixel(x, y).toColor();
            float outA = sa + dst.a * (1 - sa);
            // Nothing visible results, and the division in channel() needs a positive alpha.
            if (outA <= 0) continue;
            // Divides by the final alpha to return from premultiplied to the straight alpha the
            // image stores.
            auto channel = [&](float src, float dstChannel) {
                return (src + dstChannel * dst.a * (1 - sa)) / outA;
            };
            image.setPixel(x, y,
                           Rgba::from({channel(sr, dst.r), channel(sg, dst.g), channel(sb, dst.b), outA}));
        }
    }
}

} // namespace sd
