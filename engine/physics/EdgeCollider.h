#pragma once

#include "engine/physics/Collider.h"

namespace sd {

// An open chain of two-sided segments through `points`.
class EdgeCollider : public Collider {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);

    static void reflect(Fields<EdgeCollider>& f);

protected:
    std::vector<Shape> localShapes() const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace sd
