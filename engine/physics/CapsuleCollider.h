#pragma once

#include "engine/physics/Collider.h"

namespace sd {

enum class CapsuleDirection { X = 0, Y = 1 };
SD_ENUM_NAMES(CapsuleDirection, X, Y)

// A capsule `height` long (caps included) and 2 * `radius` wide along `direction`, built from a box and
// two circles. A height of at most 2 * radius gives a circle.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

    static void reflect(Fields<CapsuleCollider>& f);

protected:
    std::vector<Shape> localShapes() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

} // namespace sd
