/*
 * Poses a tree of parts by writing local z angles and an offset for the root part. awake()
 * resolves the part names into two arrays that share the index of `parts`. play() records a
 * request, which is applied at once if possible and otherwise by a later update(), after the first
 * fixedUpdate() and while the component is active.
 */
#include "game/ragdoll/PoseAnimator.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(PoseAnimator);

namespace {

// Searches a parent before its children and takes the first match, so of two objects with the same
// name the earlier one in that order is used.
Transform* findInTree(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (Transform* child : root.children())
        if (Transform* found = findInTree(*child, name)) return found;
    return nullptr;
}

} // namespace

void PoseAnimator::awake() {
    targets_.clear();
    restPositions_.clear();
    for (const std::string& partName : parts) {
        Transform* target = findInTree(transform(), partName);
        if (!target) Log::warn("PoseAnimator on '{}': no part named '{}'", gameObject().name(), partName);
        // A missing part still takes a null slot; without it every later angle would move to the
        // wrong part.
        targets_.push_back(target);
        restPositions_.push_back(target ? target->localPosition() : Vector3::zero());
    }
}

bool PoseAnimator::has(const std::string& poseName) const {
    return std::any_of(poses.begin(), poses.end(), [&](const Pose& p) { return p.name == poseName; });
}

void PoseAnimator::play(const std::string& poseName) {
    if (!has(poseName)) {
        Log::info("PoseAnimator on '{}': no pose '{}'", gameObject().name(), poseName);
        return;
    }
    current_ = poseName;
    pending_ = true;
    applyPending();
}

// The joints are made in the physics step that follows the first fixedUpdate.
void PoseAnimator::fixedUpdate() { jointsMade_ = true; }

void PoseAnimator::update() { applyPending(); }

// A request that cannot be shown yet stays pending. Another play() before then replaces the name,
// so just the latest pose appears.
void PoseAnimator::applyPending() {
    if (!pending_ || !jointsMade_ || !isActiveAndEnabled()) return;
    pending_ = false;
    for (const Pose& pose : poses)
        if (pose.name == current_) return apply(pose);
}

void PoseAnimator::apply(const Pose& pose) {
    if (pose.angles.size() != targets_.size())
        Log::warn("Pose '{}' has {} angles for {} parts", pose.name, pose.angles.size(), targets_.size());
    // On a mismatch the common front part is used: 5 angles for 7 parts turn the first five and
    // leave the last two as they are.
    std::size_t n = std::min(pose.angles.size(), targets_.size());
    for (std::size_t i = 0; i < n; ++i) {
        Transform* target = targets_[i];
        if (!target) continue;
        Vector3 euler = target->localEulerAngles();
        target->setLocalEulerAngles({euler.x, euler.y, pose.angles[i]});
    }
    // The offset starts from the stored rest position, not the present one, so poses played in a
    // row do not add up their offsets.
    if (!targets_.empty() && targets_[0])
        targets_[0]->setLocalPosition(restPositions_[0] + Vector3{pose.rootOffset.x, pose.rootOffset.y, 0});
}

} // namespace sd
