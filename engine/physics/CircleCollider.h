#pragma once

#include "engine/physics/Collider.h"

namespace sd {

// A circle of `radius` around `center`; the radius follows the larger of the x and y scales.
class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    static void reflect(Fields<CircleCollider>& f);

protected:
    std::vector<Shape> localShapes() const override;

private:
    float radius_ = 0.5f;
};

} // namespace sd
