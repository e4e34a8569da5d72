/*
 * Resizes an object in fixed steps while a scale handle is dragged, and keeps the handles and
 * corner markers on their anchors. A press stores the direction from pivot to handle; each hold
 * compares the pointer's move with it to choose growing or shrinking, rescales about the pivot and
 * places the markers again. The release moves the scaling nodes' origins back to the object's
 * centre. From press to release the drag handler and zoom are off and an editor change is open.
 */
#include "game/editor/DragObjectScale.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/DragObjectMove.h"
#include "game/editor/EditorPointer.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/PinchAndZoom.h"
#include "game/editor/ScaleObject.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(DragObjectScale);

namespace {

// Pairs points and anchors by index up to the end of the shorter list. An empty reference on
// either side skips that pair only, so the later pairs stay aligned.
void placeOn(const std::vector<Ref<GameObject>>& points, const std::vector<Ref<GameObject>>& anchors) {
    for (std::size_t i = 0; i < points.size() && i < anchors.size(); ++i)
        if (points[i] && anchors[i]) points[i]->transform().setPosition(anchors[i]->transform().position());
}

// Moves a node's origin to a world point while its children stay where they are.
void moveOriginKeepingChildren(Transform& node, Vector3 worldPoint) {
    // The children's world positions must be read before the node moves, since moving it carries
    // them along. Restoring the direct children is enough, because deeper ones follow their own
    // parents.
    std::vector<std::pair<Transform*, Vector3>> kept;
    for (Transform* child : node.children())
        kept.emplace_back(child, child->position());
    node.setPosition(worldPoint);
    for (auto [child, position] : kept)
        child->setPosition(position);
}

// Degrees from 0 to 180 in the xy plane. A zero-length vector gives 0, which OnMouse2 reads as
// outward.
float angleBetween(Vector3 a, Vector3 b) {
    a.z = b.z = 0;
    float lengths = a.magnitude() * b.magnitude();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the ratio slightly past 1, where acos would return NaN, hence the clamp.
    // The factor turns radians into degrees.
    return std::acos(std::clamp(Vector3::dot(a, b) / lengths, -1.f, 1.f)) * 57.29578f;
}

} // namespace

void DragObjectScale::reflect(Fields<DragObjectScale>& f) {
    f.field("minScale", &DragObjectScale::minScale, "smallest size of a piece that is no ground piece")
        .field("maxScale", &DragObjectScale::maxScale, "largest size of a piece that is no ground piece")
        .field("obj", &DragObjectScale::obj, "the part that scales")
        .field("objParent", &DragObjectScale::objParent, "the scale pivot node")
        .field("objOriginal", &DragObjectScale::objOriginal, "the object's centre reference")
        .field("pivot", &DragObjectScale::pivot, "the point that stays while this handle scales")
        .field("objectMove", &DragObjectScale::objectMove, "the object's drag handler")
        .field("pointScalePoint", &DragObjectScale::pointScalePoint, "scale handles")
        .field("positionScaleGameObject", &DragObjectScale::positionScaleGameObject, "their anchors")
        .field("pointRotatePoint", &DragObjectScale::pointRotatePoint, "rotate handles")
        .field("positionRotatePoint", &DragObjectScale::positionRotatePoint, "their anchors")
        .field("pointCorner", &DragObjectScale::pointCorner, "corner markers")
        .field("positionCorner", &DragObjectScale::positionCorner, "their anchors")
        .field("isGround", &DragObjectScale::isGround, "stretches along one axis, never down to 1")
        .field("isScaleX", &DragObjectScale::isScaleX, "a ground piece stretches along x, else y");
}

void DragObjectScale::SetPosScaleRotate() {
    placeOn(pointScalePoint, positionScaleGameObject);
    placeOn(pointRotatePoint, positionRotatePoint);
}

void DragObjectScale::SetPositionCorner() { placeOn(pointCorner, positionCorner); }

void DragObjectScale::SetPoistion() {
    SetPosScaleRotate();
    SetPositionCorner();
}

void DragObjectScale::start() { SetPoistion(); }

void DragObjectScale::OnMouse1() {
    if (EditorPointer::onUI()) return;
    Vector3 pointer = EditorPointer::worldPoint();
    const std::string& own = gameObject().name();
    bool grabbed = false;
    for (const Collider* hit : EditorPointer::pick(pointer)) {
        const std::string& name = EditorPointer::nameOf(*hit);
        if (name.find("Scale") != std::string::npos && name.find(own) != std::string::npos) grabbed = true;
    }
    if (!grabbed) return;
    posOld = posNew = pointer;
    // World-space direction that counts as growing for the whole drag; later holds do not refresh
    // it.
    directScaleUp = pivot ? transform().position() - pivot->transform().position() : Vector3{};
    isDrag = isBeingHeld = true;
    if (objectMove) objectMove->setEnabled(false);
    PinchAndZoom::setIsZoom(false);
    if (GameEditorController* controller = GameEditorController::instate.get()) controller->beginChange();
}

bool DragObjectScale::scaleOneStep(bool outward) {
    Transform& t = obj->transform();
    Vector3 scale = t.localScale();
    // A ground axis has no upper limit, and a shrink that would reach 1 or less is refused, not
    // clamped: 1.05 goes to 1.01, and the next step, to 0.97, returns false with nothing changed.
    if (isGround) {
        float& axis = isScaleX ? scale.x : scale.y;
        if (outward)
            axis += groundStep;
        else if (axis - groundStep <= 1)
            return false;
        else
            axis -= groundStep;
    } else if (outward) {
        // Other pieces are clamped on x and y separately: 2.99 becomes 3 with the default maximum.
        // A piece at its limit still returns true, so the drag reference point keeps moving on.
        scale.x = std::min(scale.x + step, maxScale);
        scale.y = std::min(scale.y + step, maxScale);
    } else {
        scale.x = std::max(scale.x - step, minScale);
        scale.y = std::max(scale.y - step, minScale);
    }
    Transform* parentNode = t.parent();
    Vector3 fixed = pivot ? pivot->transform().position() : t.position();
    // The new scale is local, so the fixed point is handed over in the parent's space; a root
    // object has no parent and uses the world point as it is. Without a pivot the object scales
    // about its own position.
    ScaleObject::ScaleAround(t, parentNode ? parentNode->inverseTransformPoint(fixed) : fixed, scale);
    // Has to come after the scaling, so that the markers take the anchors' resulting positions.
    SetPoistion();
    return true;
}

void DragObjectScale::OnMouse2() {
    if (!isBeingHeld || !obj) return;
    posNew = EditorPointer::worldPoint();
    if (Vector2::distance(posOld.xy(), posNew.xy()) > minimumMove) {
        // With the handle to the right of the pivot, a move of (0.2, 0.1) is about 27 degrees off
        // and grows the object, while (-0.2, 0) is 180 degrees off and shrinks it. An exactly
        // sideways move, 90 degrees, counts as growing.
        bool outward = angleBetween(posNew - posOld, directScaleUp) <= 90;
        // A refused step leaves posOld where it was, so later moves are measured from the last
        // accepted point. After a refused drag from x 0 to -0.5, coming back to -0.3 still reads
        // as inward.
        if (!scaleOneStep(outward)) return;
    }
    posOld = posNew;
}

void DragObjectScale::OnMouse3() {
    // Done before the held check, so a release re-enables the drag handler even when this handle
    // was not the one grabbed.
    if (objectMove) objectMove->setEnabled(true);
    if (!isBeingHeld) return;
    isDrag = isBeingHeld = false;
    // The scale pivot goes back to the object's centre without anything moving on screen.
    if (obj && objOriginal) moveOriginKeepingChildren(obj->transform(), objOriginal->transform().position());
    // The centre is read afresh here. Should objOriginal be a child of obj, the call above has
    // already put it back in place, so both nodes end on the same point.
    if (objParent && objOriginal)
        moveOriginKeepingChildren(objParent->transform(), objOriginal->transform().position());
    PinchAndZoom::setIsZoom(true);
    if (GameEditorController* controller = GameEditorController::instate.get()) controller->endChange();
}

void DragObjectScale::update() {
    switch (EditorPointer::phase()) {
    case EditorPointer::Phase::Press:
        OnMouse1();
        break;
    case EditorPointer::Phase::Hold:
        OnMouse2();
        break;
    case EditorPointer::Phase::Release:
        OnMouse3();
        break;
    case EditorPointer::Phase::None:
        break;
    }
}

} // namespace sd
