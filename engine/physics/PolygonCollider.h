#pragma once

#include "engine/physics/Collider.h"

namespace sd {

// A simple polygon (convex or not, either winding) through `points`; concave or large ones are split
// into triangles.
class PolygonCollider : public Collider {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);

    static void reflect(Fields<PolygonCollider>& f);

protected:
    std::vector<Shape> localShapes() const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
};

} // namespace sd
