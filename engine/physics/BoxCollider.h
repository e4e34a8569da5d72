#pragma once

#include "engine/physics/Collider.h"

namespace sd {

// A box of `size` (z ignored) around `center`.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);

    static void reflect(Fields<BoxCollider>& f);

protected:
    std::vector<Shape> localShapes() const override;

private:
    Vector3 size_ = Vector3::one();
};

} // namespace sd
