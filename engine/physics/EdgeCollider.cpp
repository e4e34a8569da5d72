/*
 * Gives the Collider base one open chain made from the stored points, and calls rebuild() whenever
 * they are replaced.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(EdgeCollider);

void EdgeCollider::reflect(Fields<EdgeCollider>& f) {
    f.inherit<Collider>().field("points", &EdgeCollider::points_, "chain in local coordinates");
}

void EdgeCollider::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    rebuild();
}

// One point makes no segment, so fewer than two give a warning and no shape.
std::vector<Collider::Shape> EdgeCollider::localShapes() const {
    if (points_.size() < 2) {
        Log::warn("EdgeCollider on '{}': needs at least 2 points, has {}", gameObject().name(),
                  points_.size());
        return {};
    }
    return {Shape{Shape::Kind::Edges, points_}};
}

} // namespace sd
