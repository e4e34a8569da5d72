#include "game/editor/EditorPointer.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace sd {

namespace {

bool oneTouch(TouchPhase phase) { return Input::touchCount() == 1 && Input::getTouch(0).phase == phase; }

// The last fingers left the screen (or the system took them) in this frame, however many there were: a
// gesture must not stay held because two fingers lifted together.
bool allTouchesEnded() {
    if (Input::touchCount() == 0) return false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPhase phase = Input::getTouch(i).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return false;
    }
    return true;
}

} // namespace

EditorPointer::Phase EditorPointer::phase() {
    if (oneTouch(TouchPhase::Began) || Input::getMouseButtonDown(0)) return Phase::Press;
    if (oneTouch(TouchPhase::Moved) || Input::getMouseButton(0)) return Phase::Hold;
    if (allTouchesEnded() || Input::getMouseButtonUp(0)) return Phase::Release;
    return Phase::None;
}

Vector3 EditorPointer::worldPoint() {
    Camera* camera = Camera::main();
    if (!camera) return {};
    if (Input::touchCount() > 0) {
        Vector3 point = camera->screenToWorld(Input::getTouch(0).position);
        point.z = -10;
        return point;
    }
    return camera->screenToWorld(Input::mousePosition());
}

bool EditorPointer::onUI() {
    if (Input::touchCount() > 0) return Input::isConsumedByUI(Input::getTouch(0).fingerId);
    return Input::isConsumedByUI(Input::mousePointerId);
}

std::vector<Collider*> EditorPointer::pick(Vector3 point) {
    // Objects and handles move by hand in the frame; the pick sees where they are now.
    Physics::syncTransforms();
    return Physics::overlapSphere({point.x, point.y, 0}, 0);
}

const std::string& EditorPointer::nameOf(const Collider& hit) { return hit.gameObject().name(); }

bool EditorPointer::hitsAny(const std::vector<Collider*>& hits, std::span<const std::string_view> stops) {
    for (const Collider* hit : hits)
        for (std::string_view stop : stops)
            if (nameOf(*hit).find(stop) != std::string::npos) return true;
    return false;
}

} // namespace sd
