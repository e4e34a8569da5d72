/*
 * Selects an editor object and moves its root with the pointer. A press goes through OnMouse1,
 * which picks a collider and starts the drag through that object's tracker, so the handler that
 * moves may be another than the one that saw the press. startDragAt then selects the object and
 * stores the pointer's offset, OnMouse2 applies it while isBeingHeld is set, and OnMouse3 ends the
 * drag. The controller's beginChange and endChange bracket each drag, and zooming is off in
 * between.
 */
#include "game/editor/DragObjectMove.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/CheckCollision.h"
#include "game/editor/EditorPointer.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/ObjectChildren.h"
#include "game/editor/PinchAndZoom.h"

#include <cmath>

namespace sd {

SD_COMPONENT(DragObjectMove);

namespace {

// Positions snap to this grid while Shift is held.
constexpr float snapStep = 0.5f;

float snapped(float value) {
    // With Shift held, 1.3 becomes 2.6 steps, rounds to 3 and gives 1.5.
    return Input::getKey(Key::Shift) ? std::round(value / snapStep) * snapStep : value;
}

float planeDistance(Vector3 a, Vector3 b) { return Vector2::distance(a.xy(), b.xy()); }

} // namespace

void DragObjectMove::reflect(Fields<DragObjectMove>& f) {
    f.field("parentScaleRotate", &DragObjectMove::parentScaleRotate, "the handle group; may be absent")
        .field("spriteMask", &DragObjectMove::spriteMask, "selection sprite")
        .field("objectChildren", &DragObjectMove::objectChildren)
        .field("objectCollision", &DragObjectMove::objectCollision, "the object's own overlap tracker")
        .field("corner", &DragObjectMove::corner, "the corner marker group; may be absent")
        .field("isObjectSelect", &DragObjectMove::isObjectSelect)
        .field("obj", &DragObjectMove::obj, "the root the drag moves")
        .field("isSnapping", &DragObjectMove::isSnapping, "keep the previous offset at a press");
}

void DragObjectMove::SetScaleRotateObject(bool active) {
    // The flag follows the selection even when there is no handle group to show.
    isObjectSelect = active;
    if (parentScaleRotate) parentScaleRotate->setActive(active);
}

void DragObjectMove::SetCorner(bool active) {
    if (corner) corner->setActive(active);
}

void DragObjectMove::ActiveMask() {
    // An object without objectChildren reports id 0.
    int id = objectChildren ? objectChildren->idObjectInMap : 0;
    // The controller learns the id before the two events are raised, so listeners already find the
    // new active object there.
    if (GameEditorController* controller = GameEditorController::instate.get())
        controller->id_active_object = id;
    if (objectCollision) objectCollision->isSelect = true;
    OnClickObject(id);
    OnClick(id);
    if (spriteMask) spriteMask->gameObject().setActive(true);
    SetScaleRotateObject(true);
    if (objectChildren) objectChildren->placeMarkers();
}

void DragObjectMove::startDragAt(Vector3 pointer) {
    mousePos = pointer;
    // A second start while the drag is held, as when the doll's drag handler reacts to the same
    // press, must not open another change, because endDrag closes just one.
    if (!isBeingHeld)
        if (GameEditorController* controller = GameEditorController::instate.get()) controller->beginChange();
    ActiveMask();
    // Keeping the offset stops the object from jumping to the pointer. Pressed at (5, 3) with the
    // root at (4, 1), the offset is (1, 2); a pointer at (7, 3) then puts the root at (6, 1).
    if (!isSnapping && obj) {
        Vector3 root = obj->transform().localPosition();
        startPosX = pointer.x - root.x;
        startPosY = pointer.y - root.y;
    }
    isBeingHeld = true;
    PinchAndZoom::setIsZoom(false);
}

void DragObjectMove::StartDrag() { startDragAt(EditorPointer::worldPoint()); }

void DragObjectMove::StartDragObject() {
    Camera* camera = Camera::main();
    startDragAt(camera ? camera->screenToWorld(Input::mousePosition()) : EditorPointer::worldPoint());
}

void DragObjectMove::StartDragObjectFinger() {
    Camera* camera = Camera::main();
    // Uses the first touch, and falls back to the shared pointer when there is no camera or no
    // touch.
    Vector3 point = camera && Input::touchCount() > 0 ? camera->screenToWorld(Input::getTouch(0).position)
                                                      : EditorPointer::worldPoint();
    startDragAt(point);
}

void DragObjectMove::endDrag() {
    // Remembered before the flag is cleared, so a repeated end closes the change once.
    bool wasHeld = isBeingHeld;
    isBeingHeld = false;
    PinchAndZoom::setIsZoom(true);
    if (wasHeld)
        if (GameEditorController* controller = GameEditorController::instate.get()) controller->endChange();
}

void DragObjectMove::EndDrag() { endDrag(); }
void DragObjectMove::EndDragObject() { endDrag(); }
void DragObjectMove::EndDragObjectFinger() { endDrag(); }

void DragObjectMove::OnMouse1() {
    if (EditorPointer::onUI()) return;
    Vector3 pointer = EditorPointer::worldPoint();
    std::vector<Collider*> hits = EditorPointer::pick(pointer);
    for (const Collider* hit : hits)
        Log::debug("{}", EditorPointer::nameOf(*hit));
    GameEditorController* controller = GameEditorController::instate.get();
    if (hits.empty()) {
        if (controller) {
            controller->DisableMask(-1);
            controller->ActiveBtn(false);
            controller->ActiveBtnRotate(false);
        }
        return;
    }
    // Stops before the buttons or the selection are touched, so pressing a control leaves both as
    // they were.
    if (EditorPointer::hitsAny(hits, stopNames)) return;
    // The last hit that is no farther from the finger than the first one.
    float firstDistance = planeDistance(pointer, hits.front()->transform().position());
    // Each hit is compared with the first one's distance, not with the best so far: distances 2,
    // 3, 1, 2 pick the fourth hit. On equal distances the later hit wins.
    Collider* picked = hits.front();
    for (Collider* hit : hits)
        if (planeDistance(pointer, hit->transform().position()) <= firstDistance) picked = hit;
    if (controller) {
        if (EditorPointer::nameOf(*picked).find("Doll") != std::string::npos) {
            controller->ActiveBtn(false);
            controller->ActiveBtnRotate(false);
        } else {
            // The rotate button is left as it is here; only the doll and empty space switch it
            // off.
            controller->ActiveBtn(true);
        }
    }
    pickedCollision = picked->gameObject().getComponent<CheckCollision>();
    if (pickedCollision) pickedCollision->StartDrag();
}

void DragObjectMove::OnMouse2() {
    // Handlers that are not being dragged leave here, since each one gets the hold phase from its
    // own update.
    if (!isBeingHeld || !obj) return;
    mousePos = EditorPointer::worldPoint();
    obj->transform().setLocalPosition({snapped(mousePos.x - startPosX), snapped(mousePos.y - startPosY), 0});
}

void DragObjectMove::OnMouse3() {
    // This may lead back to this same handler and clear isBeingHeld, in which case the check below
    // skips a second end.
    if (pickedCollision) pickedCollision->EndDrag();
    pickedCollision = nullptr;
    if (isBeingHeld) endDrag();
    // Repeated for a press that started no drag, where endDrag was not called.
    PinchAndZoom::setIsZoom(true);
}

void DragObjectMove::update() {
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
