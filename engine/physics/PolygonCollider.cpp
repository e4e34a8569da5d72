/*
 * Turns an outline of points into the convex polygons that Collider takes as shapes, since Box2D
 * polygons must be convex; setting a new outline triggers a rebuild.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/ConvexPieces.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(PolygonCollider);

void PolygonCollider::reflect(Fields<PolygonCollider>& f) {
    f.inherit<Collider>().field("points", &PolygonCollider::points_, "outline in local coordinates");
}

void PolygonCollider::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    rebuild();
}

std::vector<Collider::Shape> PolygonCollider::localShapes() const {
    std::vector<std::vector<Vector2>> pieces = convexPieces(points_);
    // An unusable outline is reported and gives an empty list, leaving points_ as they were.
    if (pieces.empty())
        Log::warn("PolygonCollider on '{}': {} points make no usable polygon", gameObject().name(),
                  points_.size());
    std::vector<Shape> shapes;
    for (auto& piece : pieces)
        shapes.push_back(Shape{Shape::Kind::Polygon, std::move(piece)});
    return shapes;
}

} // namespace sd
