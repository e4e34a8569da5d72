/*
 * Describes the box as one four-point polygon, which the base class turns into a fixture.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(BoxCollider);

void BoxCollider::reflect(Fields<BoxCollider>& f) {
    f.inherit<Collider>().field("size", &BoxCollider::size_, "width and height in local units");
}

void BoxCollider::setSize(Vector3 size) {
    size_ = size;
    rebuild();
}

std::vector<Collider::Shape> BoxCollider::localShapes() const {
    // Half extents: size (2, 1) gives corners from (-1, -0.5) to (1, 0.5).
    float x = size_.x / 2, y = size_.y / 2;
    return {Shape{Shape::Kind::Polygon, {{-x, -y}, {x, -y}, {x, y}, {-x, y}}}};
}

} // namespace sd
