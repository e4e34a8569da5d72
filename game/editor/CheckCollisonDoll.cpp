/*
 * Starts a drag when a press lands on the doll together with another object's tracker, and ends it
 * at the release. update turns pointer phases into OnMouse1 and OnMouse3, which share
 * objectCollision: the press stores the tracker it started, and the release ends that one and
 * clears it.
 */
#include "game/editor/CheckCollisonDoll.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/CheckCollision.h"
#include "game/editor/EditorPointer.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/PinchAndZoom.h"

namespace sd {

SD_COMPONENT(CheckCollisonDoll);

void CheckCollisonDoll::OnMouse1() {
    if (EditorPointer::onUI()) return;
    mousePos = EditorPointer::worldPoint();
    std::vector<Collider*> hits = EditorPointer::pick(mousePos);
    if (hits.empty()) {
        if (GameEditorController* controller = GameEditorController::instate.get())
            controller->DisableMask(-1);
        return;
    }
    // A single hit cannot be enough, since the doll's own collider and a tracker on another object
    // are both needed.
    if (hits.size() == 1 || EditorPointer::hitsAny(hits, stopNames)) return;
    const std::string& own = gameObject().name();
    auto isOwn = [&](const Collider* hit) {
        return EditorPointer::nameOf(*hit).find(own) != std::string::npos;
    };
    if (std::none_of(hits.begin(), hits.end(), isOwn)) {
        Log::debug("No doll");
        return;
    }
    // Two passes give a selected tracker priority over pick order: with the doll, an unselected A
    // and a selected B under the pointer, B is dragged although A comes first.
    CheckCollision* found = nullptr;
    for (const Collider* hit : hits) {
        auto* tracker = hit->gameObject().getComponent<CheckCollision>();
        if (!isOwn(hit) && tracker && tracker->isSelect) {
            found = tracker;
            break;
        }
    }
    for (const Collider* hit : hits) {
        if (found) break;
        auto* tracker = hit->gameObject().getComponent<CheckCollision>();
        if (!isOwn(hit) && tracker) found = tracker;
    }
    if (!found) return;
    objectCollision = found;
    found->StartDragObject();
    // Also holds off zooming when the tracker has no drag handler to do so.
    PinchAndZoom::setIsZoom(false);
}

void CheckCollisonDoll::OnMouse3() {
    // Runs at a release even if the press started no drag.
    PinchAndZoom::setIsZoom(true);
    if (objectCollision) objectCollision->EndDragObject();
    objectCollision = nullptr;
}

void CheckCollisonDoll::update() {
    EditorPointer::Phase phase = EditorPointer::phase();
    if (phase == EditorPointer::Phase::Press)
        OnMouse1();
    else if (phase == EditorPointer::Phase::Release && !Input::getMouseButton(0))
        OnMouse3();
}

} // namespace sd
