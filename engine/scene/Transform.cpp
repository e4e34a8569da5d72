/*
 * Stores placement as local values and works out world values when they are read. The world
 * setters convert their target through the parent and end in the local setters, which stamp the
 * change; world() then climbs to the root and recomputes just the transforms on that path whose
 * newest stamp differs. Moving a parent therefore costs nothing for its children until one of them
 * is read. Parent and child links are plain pointers held on both sides, and setParent() changes
 * both together.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace sd {
namespace {
std::uint64_t lastStamp = 0;
}

// A fresh process-wide stamp on every change, so the largest stamp up the chain only ever grows.
void Transform::touch() {
    stamp_ = ++lastStamp;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q;
    touch();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    touch();
}

const Transform::World& Transform::world() const {
    // Every change takes a fresh process-wide stamp, so an unchanged newest stamp up the chain means nothing
    // above moved since the values were computed; they are the same expressions as without the cache.
    if (!parent_) {
        // `valid` is needed for a transform nobody has changed yet: its stamp and the empty
        // cache's stamp are both 0 and would look equal.
        if (!world_.valid || world_.chainStamp != stamp_)
            world_ = World{localPosition_, localRotation_, localScale_, stamp_, true, {}, false};
        return world_;
    }
    const World& up = parent_->world();
    std::uint64_t newest = std::max(up.chainStamp, stamp_);
    // Scale, then rotate, then move: under a parent at (10, 0) turned 90 degrees about z with
    // scale 2, local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2). If the parent's stamp
    // goes from 7 to 8, a child stamped 5 sees 8 against its cached 7 and recomputes.
    if (!world_.valid || world_.chainStamp != newest)
        world_ = World{up.position + up.rotation * Vector3::scale(up.scale, localPosition_),
                       up.rotation * localRotation_, Vector3::scale(up.scale, localScale_), newest, true, {}, false};
    return world_;
}

Vector3 Transform::position() const { return world().position; }

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const { return world().rotation; }

Vector3 Transform::eulerAngles() const {
    // Must come first: when something moved it replaces world_, which also clears eulerValid.
    world();
    // Sprites and the replay ask every frame; for what did not turn, the trigonometry is done once.
    if (!world_.eulerValid) {
        world_.euler = world_.rotation.eulerAngles();
        world_.eulerValid = true;
    }
    return world_.euler;
}

void Transform::setRotation(Quaternion q) {
    // Takes the parent's turn out of the target: for 90 degrees about z under a parent at 30, the
    // local rotation is 60.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vector3 Transform::lossyScale() const { return world().scale; }

Vector3 Transform::transformPoint(Vector3 local) const { return world().point(local); }

// Undoes World::point() in reverse order: move back, turn back, divide by the scale.
Vector3 Transform::inverseTransformPoint(Vector3 point) const {
    const World& w = world();
    Vector3 p = w.rotation.inverse() * (point - w.position);
    Vector3 s = w.scale;
    // An axis with a scale of about zero has no inverse; its coordinate comes back as 0 instead of
    // infinity.
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 0.f : 1.f / v; };
    return {p.x * safe(s.x), p.y * safe(s.y), p.z * safe(s.z)};
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Hanging a transform under itself or a descendant would make the walks up the chain endless,
    // so the call does nothing.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return;
    // Read while the old parent is still linked; after the switch these would give the placement
    // under the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 gives local 3. Where the parent's scale is about
        // zero, the world value is taken over undivided.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Covers the scale written directly above and the case where the world placement is not kept.
    // Without a fresh stamp the new chain's newest stamp could equal the cached one.
    touch();
    gameObject_.onParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// Starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& list = parent_->children_;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal, so the index counts the other siblings: in [A, B, C], moving A to
    // 5 clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same as "a/b", and an empty path returns
        // this transform. Among children of equal name the first is followed, with no return to
        // the others.
        if (part.empty()) continue;
        auto it = std::find_if(current->children_.begin(), current->children_.end(),
                               [&](Transform* c) { return c->gameObject().name() == part; });
        if (it == current->children_.end()) return nullptr;
        current = *it;
    }
    return const_cast<Transform*>(current);
}

std::uint64_t Transform::changeStamp() const {
    std::uint64_t newest = 0;
    for (const Transform* t = this; t; t = t->parent_)
        newest = std::max(newest, t->stamp_);
    return newest;
}

} // namespace sd
