/*
 * Describes a capsule as a box with a circle on each end, recomputed from radius, height and
 * direction whenever the base class rebuilds its fixtures.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/ComponentRegistry.h"

#include <box2d/b2_common.h>

namespace sd {

SD_COMPONENT(CapsuleCollider);

void CapsuleCollider::reflect(Fields<CapsuleCollider>& f) {
    f.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_, "end to end, caps included")
        .field("direction", &CapsuleCollider::direction_, "0 along x, 1 along y");
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    rebuild();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    rebuild();
}

std::vector<Collider::Shape> CapsuleCollider::localShapes() const {
    // Distance from the middle to each cap's centre: height 2 and radius 0.5 give 0.5, so the caps
    // end at 1.
    float half = height_ / 2 - radius_;
    if (half <= 0) return {Shape{Shape::Kind::Circle, {{0, 0}}, radius_}};
    // Box2D pads polygons by its skin radius; narrowing the box by it keeps the sides flush with the caps.
    float side = radius_ - b2_polygonRadius;
    bool alongX = direction_ == CapsuleDirection::X;
    // Swapping the axes for Y also reverses the winding, which is harmless because Box2D orders
    // the polygon's points itself.
    auto at = [alongX](float along, float across) {
        return alongX ? Vector2{along, across} : Vector2{across, along};
    };
    return {
        Shape{Shape::Kind::Polygon, {at(-half, -side), at(half, -side), at(half, side), at(-half, side)}},
        Shape{Shape::Kind::Circle, {at(-half, 0)}, radius_},
        Shape{Shape::Kind::Circle, {at(half, 0)}, radius_},
    };
}

} // namespace sd
