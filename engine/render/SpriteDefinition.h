#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

// One vector shape of a generated sprite. Coordinates are sprite pixels, origin top left, y down.
// Which fields matter depends on `type`:
//   "roundedBox"  rect (whole sprite when its size is 0), radius
//   "circle"      center (sprite centre when absent), radius (fits the sprite when 0)
//   "capsule"     from, to, radius
//   "polygon"     points (any simple polygon)
//   "star"        center, radius (outer), innerRadius, count (number of tips), rotation
//   "arc"         center, radius (of the mid-line), thickness, startAngle, endAngle
struct SpriteShape {
    std::string type = "roundedBox";
    Rect rect;                         ///< Box of a roundedBox, pixels; zero size = the whole sprite.
    float radius = 0;                  ///< Corner, circle, capsule or outer star radius, pixels.
    Vector2 center{-1, -1};            ///< Pixels; negative = the sprite's centre.
    Vector2 from, to;                  ///< Capsule end points, pixels.
    std::vector<Vector2> points;       ///< Polygon corners, pixels, in order.
    float innerRadius = 0;             ///< Star: radius of the notches, pixels.
    int count = 5;                     ///< Star: number of tips.
    float rotation = 0;                ///< Star: degrees clockwise; 0 puts a tip straight up.
    float thickness = 8;               ///< Arc: line width, pixels.
    float startAngle = 0;              ///< Arc: degrees clockwise from 12 o'clock.
    float endAngle = 360;              ///< Arc: degrees clockwise from 12 o'clock, above startAngle.
    Color fill = Color::white();       ///< Inside colour (gradient start when gradientTo is set).
    Color gradientTo = Color::clear(); ///< Linear gradient end colour; used when its alpha is above 0.
    float gradientAngle = 90;          ///< Degrees; 0 runs left to right, 90 bottom to top.
    Color outline = Color::clear();    ///< Drawn inside the shape's edge when outlineWidth > 0.
    float outlineWidth = 0;            ///< Pixels.
    bool outlineFade = false;          ///< The outline eases from its colour at the edge to clear inside.

    static void reflect(Fields<SpriteShape>& f) {
        f.field("type", &SpriteShape::type, "roundedBox, circle, capsule, polygon, star or arc")
            .field("rect", &SpriteShape::rect, "pixels")
            .field("radius", &SpriteShape::radius, "pixels")
            .field("center", &SpriteShape::center, "pixels")
            .field("from", &SpriteShape::from, "pixels")
            .field("to", &SpriteShape::to, "pixels")
            .field("points", &SpriteShape::points, "pixels")
            .field("innerRadius", &SpriteShape::innerRadius, "pixels")
            .field("count", &SpriteShape::count, "star tips")
            .field("rotation", &SpriteShape::rotation, "degrees")
            .field("thickness", &SpriteShape::thickness, "pixels")
            .field("startAngle", &SpriteShape::startAngle, "degrees")
            .field("endAngle", &SpriteShape::endAngle, "degrees")
            .field("fill", &SpriteShape::fill)
            .field("gradientTo", &SpriteShape::gradientTo)
            .field("gradientAngle", &SpriteShape::gradientAngle, "degrees")
            .field("outline", &SpriteShape::outline)
            .field("outlineWidth", &SpriteShape::outlineWidth, "pixels")
            .field("outlineFade", &SpriteShape::outlineFade);
    }
};

// A sprite generated from shapes, painted in order over a transparent canvas.
struct SpriteDefinition {
    std::string name;
    int width = 64;  ///< Pixels.
    int height = 64; ///< Pixels.
    int border = 0;  ///< Pixels at each edge that a sliced draw keeps unscaled (the corner radius, say).
    std::vector<SpriteShape> shapes;

    static void reflect(Fields<SpriteDefinition>& f) {
        f.field("name", &SpriteDefinition::name)
            .field("width", &SpriteDefinition::width, "pixels")
            .field("height", &SpriteDefinition::height, "pixels")
            .field("border", &SpriteDefinition::border, "pixels kept unscaled at each edge when sliced")
            .field("shapes", &SpriteDefinition::shapes);
    }
};

} // namespace sd
