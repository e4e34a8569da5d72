/*
 * Turns a press into at most one placer choice per frame. update finds a new touch or click that
 * the UI left alone and stores its position, which InteractScreen then converts to a world point
 * and tests against the placer layers.
 */
#include "game/core/IngameRaycastProp.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/PropPlacer.h"

namespace sd {

SD_COMPONENT(IngameRaycastProp);

namespace {
constexpr float rayLength = 100;
// A ray along the depth axis meets the plane in one point: it hits what lies under that point.
constexpr float pointRadius = 0.01f;
} // namespace

void IngameRaycastProp::reflect(Fields<IngameRaycastProp>& f) {
    f.field("propPlacerMask", &IngameRaycastProp::propPlacerMask, "physics layers of the placers");
}

void IngameRaycastProp::update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::getTouch(i);
        if (touch.phase == TouchPhase::Began && !Input::isConsumedByUI(touch.fingerId)) {
            lastPress_ = touch.position;
            InteractScreen();
            // Stops after the first free touch, so neither a second finger nor a mouse press in
            // the same frame makes another choice.
            return;
        }
    }
    if (Input::getMouseButtonDown(0) && !Input::isConsumedByUI(Input::mousePointerId)) {
        lastPress_ = Input::mousePosition();
        InteractScreen();
    }
}

void IngameRaycastProp::InteractScreen() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 origin = camera->screenToWorld(lastPress_);
    Vector3 direction = transform().forward();
    std::vector<Collider*> hits;
    // A direction with practically no x or y part runs along the depth axis, where a tiny overlap
    // test at the pressed point replaces the ray.
    if (Vector2{direction.x, direction.y}.magnitude() < 0.00001f) {
        hits = Physics::overlapSphere(origin, pointRadius, propPlacerMask);
    } else {
        for (const RaycastHit& hit : Physics::raycastAll(origin, direction, rayLength, propPlacerMask))
            hits.push_back(hit.collider);
    }
    // Colliders without a PropPlacer are passed over; the first one that has it ends the search.
    for (Collider* collider : hits) {
        if (auto* placer = collider->getComponent<PropPlacer>()) {
            placer->Choose();
            return;
        }
    }
}

} // namespace sd
