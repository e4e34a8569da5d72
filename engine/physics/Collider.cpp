/*
 * Turns a collider's local shapes into Box2D fixtures, either on the body of the nearest Rigidbody
 * or on a static body the collider owns. attach chooses the body and createFixtures carries the
 * shapes through world space into that body's space; detach undoes both. Changes to the shape,
 * trigger flag or relative placement go through a full attach, while friction and bounciness are
 * written to the live fixtures. A non-null body_ marks the collider as attached, and placement_
 * records what the fixtures were built for.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Box2dConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <cmath>

namespace sd {
namespace {

// Box2D welds polygon points closer than this and cannot build a polygon without area.
bool usablePolygon(const std::vector<b2Vec2>& points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    // Shoelace sum over the closed outline: a unit square gives 2 or -2 depending on winding,
    // hence the fabs below.
    float twiceArea = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        twiceArea += b2Cross(a, b);
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (b2DistanceSquared(a, points[j]) < b2_linearSlop * b2_linearSlop) return false;
    }
    return std::fabs(twiceArea) > 1e-5f;
}

} // namespace

void Collider::reflect(Fields<Collider>& f) {
    f.field("isTrigger", &Collider::isTrigger_, "reports overlaps, pushes nothing")
        .field("friction", &Collider::friction_)
        .field("bounciness", &Collider::bounciness_, "restitution, 0..1")
        .field("center", &Collider::center_, "offset in local coordinates");
}

// Does nothing after onDisable has detached. Otherwise fixtures would outlive the collider their
// user data points to.
Collider::~Collider() { detach(); }

void Collider::onEnable() { attach(); }

void Collider::onDisable() { detach(); }

void Collider::onDestroy() {
    // world_ survives detach, so the filter can still be reached here; it is null if the collider
    // was never attached.
    if (world_) world_->filter().forget(*this);
}

void Collider::attach() {
    // Makes attach repeatable: old fixtures go before new ones are made, and the owning body is
    // looked up afresh.
    detach();
    world_ = &gameObject().scene().system<PhysicsWorld>();
    if (Rigidbody* body = gameObject().getComponentInParent<Rigidbody>()) {
        body_ = body->body();
        rigidbody_ = body;
        createFixtures(body->transform());
        // Comes after createFixtures, so fixtures() is already filled when the body receives the
        // collider.
        body->attachCollider(*this);
        return;
    }
    Transform& t = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(t.position());
    def.angle = t.eulerAngles().z * Mathf::Deg2Rad;
    body_ = world_->world().CreateBody(&def);
    ownsBody_ = true;
    createFixtures(t);
    world_->addStaticCollider(*this);
    // Marks the transform state the body was built from, so followTransform skips it until the
    // next change.
    syncedStamp_ = t.changeStamp();
}

void Collider::detach() {
    if (!body_) return;
    if (ownsBody_) {
        world_->removeStaticCollider(*this);
        // Destroying the body destroys its fixtures too; a Rigidbody's body is shared, so there
        // each fixture is removed singly.
        world_->world().DestroyBody(body_);
    } else {
        for (b2Fixture* f : fixtures_)
            body_->DestroyFixture(f);
    }
    // Kept in a local so that the Rigidbody is told last, when this collider already reads as
    // detached with no fixtures.
    Rigidbody* body = rigidbody_;
    body_ = nullptr;
    ownsBody_ = false;
    rigidbody_ = nullptr;
    fixtures_.clear();
    if (body) body->detachCollider(*this);
}

void Collider::rebuild() {
    // While detached, setters just store their value; the next attach reads it.
    if (isAttached()) attach();
}

Collider::Placement Collider::placementOnBody(const Transform& bodyTransform) const {
    const Transform& own = transform();
    Vector3 bodyPosition = bodyTransform.position();
    float bodyAngle = bodyTransform.eulerAngles().z;
    // Turning the world offset back by the body's angle gives body coordinates: a body at (1, 0)
    // turned 90 degrees sees a collider at (1, 2) at offset (2, 0).
    Quaternion undo = Quaternion::euler({0, 0, -bodyAngle});
    return Placement{undo * (own.position() - bodyPosition), own.eulerAngles().z - bodyAngle,
                     own.lossyScale()};
}

bool Collider::Placement::near(const Placement& o) const {
    constexpr float eps = 1e-4f;
    auto close = [](Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < eps * eps; };
    // Angles need deltaAngle because each is a difference of wrapped values: 10 - 350 = -340 and
    // 20 - 0 = 20 are the same placement.
    return close(offset, o.offset) && close(scale, o.scale) &&
           std::fabs(Mathf::deltaAngle(angle, o.angle)) < 1e-3f;
}

void Collider::createFixtures(const Transform& bodyTransform) {
    const Transform& own = transform();
    Vector3 bodyPosition = bodyTransform.position();
    Quaternion undo = Quaternion::euler({0, 0, -bodyTransform.eulerAngles().z});
    auto toBody = [&](Vector2 local) {
        // The center is added before the transform, so it scales and rotates with the object. The
        // body's scale is not divided out, since Box2D bodies have none, so points keep their
        // world size.
        Vector3 world = own.transformPoint(Vector3(local + center_.xy()));
        return toB2(undo * (world - bodyPosition));
    };
    Vector3 scale = own.lossyScale();
    // A circle cannot be stretched, so the larger scale wins: scale (2, -3) turns radius 0.5 into
    // 1.5. fabs keeps mirrored objects positive.
    float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));

    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.density = 0; // the body sets densities from its mass
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so pointing at a caller's local variable is enough.
        def.shape = &shape;
        fixtures_.push_back(body_->CreateFixture(&def));
    };
    for (const Shape& shape : localShapes()) {
        switch (shape.kind) {
        case Shape::Kind::Polygon: {
            std::vector<b2Vec2> points;
            for (Vector2 p : shape.points)
                points.push_back(toBody(p));
            if (!usablePolygon(points)) {
                Log::warn("{} on '{}': a polygon of {} points without usable area is left out", typeName(),
                          gameObject().name(), points.size());
                break;
            }
            b2PolygonShape polygon;
            polygon.Set(points.data(), int(points.size()));
            add(polygon);
            break;
        }
        case Shape::Kind::Circle: {
            float radius = shape.radius * radiusScale;
            // Written as a negation so that a NaN radius is rejected too.
            if (!(radius > b2_linearSlop)) {
                Log::warn("{} on '{}': radius {} is too small, left out", typeName(), gameObject().name(),
                          radius);
                break;
            }
            b2CircleShape circle;
            circle.m_p = toBody(shape.points.front());
            circle.m_radius = radius;
            add(circle);
            break;
        }
        case Shape::Kind::Edges:
            // The chain stays open: four points give three edges. Writing i + 1 < size also
            // handles an empty list, where size - 1 would wrap around.
            for (std::size_t i = 0; i + 1 < shape.points.size(); ++i) {
                b2Vec2 a = toBody(shape.points[i]), b = toBody(shape.points[i + 1]);
                if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
                b2EdgeShape edge;
                edge.SetTwoSided(a, b);
                add(edge);
            }
            break;
        }
    }
    placement_ = placementOnBody(bodyTransform);
}

void Collider::refilter() {
    for (b2Fixture* f : fixtures_)
        f->Refilter();
}

void Collider::followTransform() {
    Transform& t = transform();
    std::uint64_t stamp = t.changeStamp();
    if (!ownsBody_ || stamp == syncedStamp_) return;
    // Stored before the branch, so either way this change is handled once.
    syncedStamp_ = stamp;
    // The body is compared with its own transform, so offset and angle are zero and just the scale
    // can differ. Moves and turns keep the fixtures and shift the body below.
    if (!placementOnBody(t).near(placement_)) { // scaled
        attach();
        return;
    }
    body_->SetTransform(toB2(t.position()), t.eulerAngles().z * Mathf::Deg2Rad);
}

void Collider::refreshPlacement() {
    // When body and collider move together the placement stays equal and nothing is rebuilt.
    // Static colliders have no rigidbody_ and are left to followTransform.
    if (rigidbody_ && !placementOnBody(rigidbody_->transform()).near(placement_)) attach();
}

Rect Collider::bounds() const {
    if (fixtures_.empty()) {
        Vector3 p = transform().position();
        return Rect{p.x, p.y, 0, 0};
    }
    b2AABB box;
    // Starts from a real shape, because an empty box at the origin would stretch the result to
    // include (0, 0).
    fixtures_.front()->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
    for (b2Fixture* f : fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB piece;
            f->GetShape()->ComputeAABB(&piece, body_->GetTransform(), child);
            box.Combine(piece);
        }
    return Rect{box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
                box.upperBound.y - box.lowerBound.y};
}

void Collider::setIsTrigger(bool trigger) {
    // A rebuild destroys the fixtures and their contacts, so setting the same value must not cause
    // one.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    rebuild();
}

void Collider::setFriction(float friction) {
    // Box2D mixes friction into a contact when the contact is created, so existing contacts keep
    // the old value.
    friction_ = friction;
    for (b2Fixture* f : fixtures_)
        f->SetFriction(friction);
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_)
        f->SetRestitution(bounciness);
}

void Collider::setCenter(Vector3 c) {
    center_ = c;
    // The offset is baked into the fixture points, so they have to be made again.
    rebuild();
}

} // namespace sd
