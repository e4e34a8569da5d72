#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace sd {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes. A collider belongs to the nearest Rigidbody on its object or above it; without one
// it is static. Shapes are placed by the collider's transform (position, rotation about z and scale)
// relative to that body, and are rebuilt when that placement changes with a hand move.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Offset of the shape in the object's local coordinates (z ignored).
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);

    // World axis-aligned bounds; a zero-size rectangle at the object's position while it has no shape.
    Rect bounds() const;
    // Null for a static collider.
    Rigidbody* attachedRigidbody() const { return rigidbody_; }

    static void reflect(Fields<Collider>& f);

    // Engine side.
    // (Re)creates the fixtures on the body this collider belongs to now.
    void attach();
    void detach();
    bool isAttached() const { return body_ != nullptr; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // Re-runs layer and ignore filtering on the existing contacts.
    void refilter();
    // A static collider follows hand moves of its transform.
    void followTransform();
    // Rebuilds the shapes when the placement relative to the body has changed.
    void refreshPlacement();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // A shape in the collider's local coordinates, before its center offset and the transform.
    struct Shape {
        enum class Kind { Polygon, Circle, Edges };
        Kind kind;
        std::vector<Vector2> points; // the polygon, the circle's centre, or the edge chain
        float radius = 0;
    };
    virtual std::vector<Shape> localShapes() const = 0;
    // After a shape field changed.
    void rebuild();

private:
    struct Placement {
        Vector3 offset;
        float angle = 0;
        Vector3 scale;
        bool near(const Placement& o) const;
    };
    Placement placementOnBody(const Transform& bodyTransform) const;
    void createFixtures(const Transform& bodyTransform);

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Vector3 center_;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr; // the body the fixtures are on
    bool ownsBody_ = false;  // a static body of its own
    Rigidbody* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Placement placement_;
    std::uint64_t syncedStamp_ = 0;
};

} // namespace sd
