/*
 * Turns one object about a pivot while its handle is held. The pointer phase drives it: a press
 * hit-tests the handle and takes the drag, holds apply small turns, and the release gives back
 * what the press took. isDrag links the steps, so a hold or release without an accepted press does
 * nothing. Between press and release the object's drag handler and zoom are off and an editor
 * change is open.
 */
#include "game/editor/DragObjectRotate.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/editor/DragObjectMove.h"
#include "game/editor/EditorPointer.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/PinchAndZoom.h"

namespace sd {

SD_COMPONENT(DragObjectRotate);

void DragObjectRotate::reflect(Fields<DragObjectRotate>& f) {
    f.field("obj", &DragObjectRotate::obj, "the object that turns")
        .field("pivot", &DragObjectRotate::pivot, "the centre of the turn")
        .field("objectMove", &DragObjectRotate::objectMove, "the object's drag handler");
}

void DragObjectRotate::OnMouse1() {
    if (EditorPointer::onUI()) return;
    Vector3 pointer = EditorPointer::worldPoint();
    std::vector<Collider*> hits = EditorPointer::pick(pointer);
    Log::debug("{}", hits.size());
    const std::string& own = gameObject().name();
    bool grabbed = false;
    for (const Collider* hit : hits) {
        const std::string& name = EditorPointer::nameOf(*hit);
        // Handles are told apart by name alone: a hit must contain both "Rotate" and this object's
        // own name.
        if (name.find("Rotate") != std::string::npos && name.find(own) != std::string::npos) grabbed = true;
    }
    Log::debug("{}", grabbed);
    if (!grabbed) return;
    isDrag = true;
    posOld = posNew = pointer;
    if (objectMove) objectMove->setEnabled(false);
    PinchAndZoom::setIsZoom(false);
    if (GameEditorController* controller = GameEditorController::instate.get()) controller->beginChange();
}

void DragObjectRotate::OnMouse2() {
    if (!isDrag) return;
    posNew = mousePos = EditorPointer::worldPoint();
    // posOld advances on every hold, so the distance is per frame, not since the press: a pointer
    // creeping 0.05 units a frame never turns the object.
    if (obj && pivot && Vector2::distance(posOld.xy(), posNew.xy()) > minimumMove) {
        Vector3 centre = pivot->transform().position();
        Vector3 from = posOld - centre, to = posNew - centre;
        from.z = to.z = 0;
        // Positive z means anticlockwise: from (1, 0) to (0.9, 0.2) gives 0.2, so +1.
        float sense = Vector3::cross(from, to).z > 0 ? 1.f : -1.f;
        // The pointer sets only the sense; the amount comes from time, about 1.17 degrees in a
        // 1/60 s frame.
        float degrees = Time::deltaTime() * degreesPerSecond * sense;
        Transform& t = obj->transform();
        Quaternion turn = Quaternion::angleAxis(degrees, transform().forward());
        // The same turn moves the position around the centre and is applied to the rotation, so
        // the object turns as if rigidly fixed to the pivot.
        t.setPosition(centre + turn * (t.position() - centre));
        t.setRotation(turn * t.rotation());
    }
    posOld = posNew;
}

void DragObjectRotate::OnMouse3() {
    if (!isDrag) return;
    isDrag = false;
    if (objectMove) objectMove->setEnabled(true);
    PinchAndZoom::setIsZoom(true);
    if (GameEditorController* controller = GameEditorController::instate.get()) controller->endChange();
}

void DragObjectRotate::update() {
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
