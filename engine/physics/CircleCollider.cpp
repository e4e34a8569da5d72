/*
 * Describes a circle at the local origin; the base class adds the center offset and scale, and
 * skips a radius that ends up too small.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(CircleCollider);

void CircleCollider::reflect(Fields<CircleCollider>& f) {
    f.inherit<Collider>().field("radius", &CircleCollider::radius_);
}

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

std::vector<Collider::Shape> CircleCollider::localShapes() const {
    return {Shape{Shape::Kind::Circle, {{0, 0}}, radius_}};
}

} // namespace sd
