#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <cstdint>
#include <utility>

namespace sd {

class WorldPainter;

// A component a camera draws. Within one camera, renderables are drawn by sortingOrder (lowest first),
// then by world z (larger z is farther and drawn first), then in creation order.
class Renderable : public Component {
public:
    /// Higher draws on top; z only decides within the same order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { setLook(sortingOrder_, order); }
    // Raised by every change of what this draws (its order, and a subclass's own look), so a reader that
    // keeps a copy of the look need not compare it while the number stays the same. Values loaded into a
    // new renderer (from its template) do not raise it: nobody has read that renderer yet.
    std::uint64_t lookStamp() const { return lookStamp_; }

    virtual void draw(WorldPainter& painter) = 0;

    static void reflect(Fields<Renderable>& f) {
        f.field("sortingOrder", &Renderable::sortingOrder_, "higher draws on top");
    }

protected:
    // Sets a field of the look, and raises the stamp when that changes it.
    template <typename T> void setLook(T& field, T value) {
        if (value == field) return;
        field = std::move(value);
        ++lookStamp_;
    }

private:
    int sortingOrder_ = 0;
    std::uint64_t lookStamp_ = 0;
};

} // namespace sd
