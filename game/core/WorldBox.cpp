/*
 * Gathers the bounds of an object's solid colliders into one rectangle and turns it into JSON,
 * with an empty optional, later null, standing for no box.
 */
#include "game/core/WorldBox.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace sd {

std::optional<Rect> WorldBox::solidColliders(const GameObject& root) {
    std::optional<Rect> box;
    for (Collider* collider : root.getComponentsInChildren<Collider>()) {
        if (collider->isTrigger()) continue;
        Rect r = collider->bounds();
        // The first collider seeds the box; starting from a zero rectangle would wrongly pull the
        // origin in.
        box = box ? unite(*box, r) : r;
    }
    return box;
}

Rect WorldBox::unite(Rect a, Rect b) {
    float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    // Sizes come from the far edges: {0, 0, 2, 2} and {3, -1, 1, 1} give {0, -1, 4, 3}.
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

Json WorldBox::json(const std::optional<Rect>& box) {
    if (!box) return nullptr;
    return Json{{"x", box->x}, {"y", box->y}, {"width", box->width}, {"height", box->height}};
}

} // namespace sd
