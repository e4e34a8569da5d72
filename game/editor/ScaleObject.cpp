/*
 * Scales a node while a chosen point of its parent's space stays put, by stretching the node's
 * offset from that point along with its scale.
 */
#include "game/editor/ScaleObject.h"

#include "engine/scene/Transform.h"

namespace sd {

void ScaleObject::ScaleAroundRelative(Transform& target, Vector3 pivot, Vector3 scaleFactor) {
    Vector3 offset = target.localPosition() - pivot;
    target.setLocalScale(Vector3::scale(target.localScale(), scaleFactor));
    target.setLocalPosition(pivot + Vector3::scale(offset, scaleFactor));
}

void ScaleObject::ScaleAround(Transform& target, Vector3 pivot, Vector3 newScale) {
    Vector3 old = target.localScale();
    // An axis of zero scale has no ratio; it keeps its position.
    auto ratio = [](float to, float from) { return from != 0 ? to / from : 1.f; };
    // Going from scale 2 to 3 gives 1.5, so with pivot 1 a position of 5 becomes 7.
    Vector3 factor{ratio(newScale.x, old.x), ratio(newScale.y, old.y), ratio(newScale.z, old.z)};
    Vector3 offset = target.localPosition() - pivot;
    target.setLocalScale(newScale);
    target.setLocalPosition(pivot + Vector3::scale(offset, factor));
}

} // namespace sd
