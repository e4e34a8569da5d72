/*
 * Collision callbacks keep two facts per body, whether it touches ground and which detector it met
 * last, and the grounded query reads them later across linked detectors. The query asks no physics
 * itself, so its answer is only as fresh as the last enter or exit event.
 */
#include "game/ragdoll/GroundDetector.h"

#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ragdoll/Ground.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(GroundDetector);

void GroundDetector::AddLink(GroundDetector& next) {
    if (std::find(listNext.begin(), listNext.end(), &next) == listNext.end()) listNext.emplace_back(next);
}

// Depth-first search that stops at the first detector touching ground. Links and contacts can form
// loops, which `visited` breaks; start each query with an empty list, since a detector already in
// it answers false.
bool GroundDetector::CheckForGrounded(std::vector<GroundDetector*>& visited) {
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return false;
    visited.push_back(this);
    if (touchGround) return true;
    for (const Ref<GroundDetector>& next : listNext)
        if (next && next->CheckForGrounded(visited)) return true;
    if (GroundDetector* whole = wholeBody(); whole && whole->CheckForGrounded(visited)) return true;
    GroundDetector* other = colliding.get();
    return other && std::find(visited.begin(), visited.end(), other) == visited.end() &&
           other->CheckForGrounded(visited);
}

void GroundDetector::start() {
    touchGround = false;
    colliding.reset();
}

void GroundDetector::onCollisionEnter(const Collision& collision) {
    // The flag alone already answers the query, so `colliding` is not refreshed while it is set.
    if (touchGround) return;
    GameObject& other = *collision.gameObject;
    touchGround = other.getComponent<Ground>() != nullptr;
    GroundDetector* detector = other.getComponent<GroundDetector>();
    // A collider may sit on a child of the body that holds the detector, so one level up is tried
    // too.
    if (!detector && other.transform().parent())
        detector = other.transform().parent()->gameObject().getComponent<GroundDetector>();
    colliding = Ref<GroundDetector>(detector);
}

void GroundDetector::onCollisionExit(const Collision& collision) {
    colliding.reset();
    if (touchGround && collision.gameObject->getComponent<Ground>()) touchGround = false;
}

} // namespace sd
