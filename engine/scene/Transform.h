#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sd {

class GameObject;

// Placement of a game object: local position, rotation and scale relative to its parent.
// World values are computed through the parent chain and kept until this transform or an ancestor changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    // Product of the scales up the chain (exact while rotations are about z only).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 point) const;
    Vector3 transformDirection(Vector3 local) const { return world().direction(local); }
    void translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(Vector3 eulerDegrees) { setLocalRotation(localRotation_ * Quaternion::euler(eulerDegrees)); }

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless worldPositionStays is false. Refuses to make a cycle.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    int childCount() const { return int(children_.size()); }
    Transform& child(int index) const { return *children_[std::size_t(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A descendant by a path of names separated by '/', or null.
    Transform* find(std::string_view path) const;

    // Raised on every change of this transform or an ancestor, so bodies can notice hand moves.
    std::uint64_t changeStamp() const;

    // World placement as of `chainStamp`, the newest change stamp up the chain (changeStamp()) when it was
    // computed. For readers of several world values at once: one walk up the chain instead of one each.
    struct World {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        std::uint64_t chainStamp = 0;
        bool valid = false;
        Vector3 euler; // of rotation, made when first asked for
        bool eulerValid = false;

        Vector3 point(Vector3 local) const { return position + rotation * Vector3::scale(scale, local); }
        Vector3 direction(Vector3 local) const { return rotation * local; }
    };
    const World& world() const;

private:
    friend class Scene;
    void touch();

    GameObject& gameObject_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t stamp_ = 0;
    mutable World world_;
};

} // namespace sd
