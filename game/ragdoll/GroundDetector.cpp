/*
 * Tracks contacts from collision callbacks and answers, by a depth-first search over detectors,
 * whether a body reaches the ground. Enter and exit events keep a count of ground contacts and a
 * list of touched detectors, and CheckForGrounded searches that state together with the links.
 * start empties the contact state, while links added through AddLink stay.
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

bool GroundDetector::CheckForGrounded(std::vector<GroundDetector*>& visited) {
    // Contacts run both ways, so two touching bodies can list each other; a detector already seen
    // answers false here, which ends the loop while the remaining branches are still tried.
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return false;
    visited.push_back(this);
    if (touchGround) return true;
    for (const Ref<GroundDetector>& next : listNext)
        if (next && next->CheckForGrounded(visited)) return true;
    if (GroundDetector* whole = wholeBody(); whole && whole->CheckForGrounded(visited)) return true;
    if (colliding && colliding->CheckForGrounded(visited)) return true;
    for (const Ref<GroundDetector>& other : touching_)
        if (other && other->CheckForGrounded(visited)) return true;
    return false;
}

GroundDetector* GroundDetector::detectorOf(GameObject& other) {
    GroundDetector* detector = other.getComponent<GroundDetector>();
    if (!detector && other.transform().parent())
        detector = other.transform().parent()->gameObject().getComponent<GroundDetector>();
    return detector;
}

void GroundDetector::start() {
    touchGround = false;
    groundContacts_ = 0;
    touching_.clear();
    colliding.reset();
}

void GroundDetector::onCollisionEnter(const Collision& collision) {
    GameObject& other = *collision.gameObject;
    bool isGround = other.getComponent<Ground>() != nullptr;
    if (isGround) ++groundContacts_;
    GroundDetector* detector = detectorOf(other);
    if (detector && detector != this) touching_.emplace_back(*detector);
    if (touchGround) return;
    touchGround = isGround;
    colliding = Ref<GroundDetector>(detector);
}

void GroundDetector::onCollisionExit(const Collision& collision) {
    GameObject& other = *collision.gameObject;
    GroundDetector* detector = detectorOf(other);
    // Cleared first so that touching_.back() below cannot yield a reference to a destroyed body.
    std::erase_if(touching_, [](const Ref<GroundDetector>& d) { return !d; }); // destroyed bodies
    if (auto it = std::find(touching_.begin(), touching_.end(), detector); detector && it != touching_.end())
        touching_.erase(it);
    colliding = touching_.empty() ? Ref<GroundDetector>() : touching_.back();
    if (!other.getComponent<Ground>()) return;
    // After boxes A and B are entered the count is 2, and leaving A gives 1, so touchGround stays
    // true. The floor of 0 absorbs an exit that has no counted enter.
    groundContacts_ = std::max(groundContacts_ - 1, 0);
    touchGround = groundContacts_ > 0;
}

} // namespace sd
