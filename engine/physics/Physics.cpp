/*
 * Answers circle and ray queries against the active scene's Box2D world and passes gravity and
 * filter settings on to it. Circle queries gather candidates by bounding box and then test exact
 * shapes, while rays walk the broad phase directly. Both reach the Collider through the pointer
 * kept in the fixture's user data and check its layer before any shape test. They read the world
 * as it stands, so a static collider moved by hand shows up in them only after a sync or the next
 * step.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Box2dConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <cmath>

namespace sd {
namespace {

// Box2D rays need an end point; this is far beyond any level.
constexpr float longestRay = 100000;

Collider& colliderOf(b2Fixture* f) { return *reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// The range check must come before the shift, since shifting by a negative amount or by 32 and
// more is undefined. A layer outside 0 to 31 therefore matches no mask, not even allLayers. Mask 5
// (binary 101) takes layers 0 and 2.
bool inMask(const Collider& c, std::uint32_t mask) {
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Collects the colliders overlapping a circle; with `accept`, only those it takes, and only the first.
class OverlapQuery : public b2QueryCallback {
public:
    using Accept = std::function<bool(const Collider&)>;
    OverlapQuery(b2Vec2 centre, float radius, std::uint32_t mask, const Accept* accept = nullptr)
        : mask_(mask), accept_(accept) {
        circle_.m_p = centre;
        circle_.m_radius = radius;
    }
    // Box2D goes on with the query while this returns true. One collider may own several fixtures,
    // so one that was already found is skipped. A collider that `accept` refuses is asked about
    // again for each further fixture in the box, so the answer should not depend on how often it
    // is called.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider& c = colliderOf(fixture);
        if (!inMask(c, mask_) || std::find(found.begin(), found.end(), &c) != found.end()) return true;
        if (accept_ && !(*accept_)(c)) return true;
        b2Transform identity;
        identity.SetIdentity();
        const b2Shape* shape = fixture->GetShape();
        // A chain shape has one child per segment, so each child is tested until one overlaps.
        for (int child = 0; child < shape->GetChildCount(); ++child)
            if (b2TestOverlap(&circle_, 0, shape, child, identity, fixture->GetBody()->GetTransform())) {
                found.push_back(&c);
                // With `accept` this returns false and ends the query at the first match; without
                // it the search goes on.
                return !accept_;
            }
        return true;
    }
    // The square around the circle only picks candidates. A shape near its corner can be reported
    // here and still fail the exact test in ReportFixture.
    void run(b2World& world) {
        b2AABB box;
        box.lowerBound = circle_.m_p - b2Vec2(circle_.m_radius, circle_.m_radius);
        box.upperBound = circle_.m_p + b2Vec2(circle_.m_radius, circle_.m_radius);
        world.QueryAABB(this, box);
    }
    std::vector<Collider*> found;

private:
    b2CircleShape circle_;
    std::uint32_t mask_;
    const Accept* accept_;
};

// A ray through the broad phase, as b2World::RayCast casts it (same visiting order, points and clipping),
// but with the layer checked before the shape test: a doll's rays cross its own parts, which they skip.
// The nearest hit is the first reported at the least fraction; all hits keep each collider's nearest.
class RayQuery {
public:
    RayQuery(const b2World& world, std::uint32_t mask, bool nearestOnly)
        : broadPhase_(world.GetContactManager().m_broadPhase), mask_(mask), nearestOnly_(nearestOnly) {}

    // The result steers the rest of the cast: a negative value leaves the ray as it is, a positive
    // one becomes the new maximum fraction. A miss hands back the current maximum, so nothing is
    // clipped.
    float RayCastCallback(const b2RayCastInput& input, std::int32_t proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        Collider& c = colliderOf(fixture);
        if (!inMask(c, mask_)) return -1; // as if the fixture were not there
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        float fraction = output.fraction;
        // The point is interpolated along the ray: fraction 0.25 between x = 0 and x = 8 gives x =
        // 2.
        Hit hit{&c, (1.0f - fraction) * input.p1 + fraction * input.p2, output.normal, fraction};
        if (nearestOnly_) {
            if (!nearest || fraction < nearest->fraction) nearest = hit;
            return fraction; // only closer hits from now on
        }
        // Fixtures of one collider arrive in tree order, not by distance, so a later one may be
        // nearer and replace the stored hit.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == &c; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (fraction < same->fraction)
            *same = hit;
        // The ray keeps its full length here, because clipping it would lose the colliders behind
        // this hit.
        return 1;
    }
    void run(b2Vec2 from, b2Vec2 to) {
        b2RayCastInput input;
        input.p1 = from;
        input.p2 = to;
        input.maxFraction = 1;
        broadPhase_.RayCast(this, input);
    }

    struct Hit {
        Collider* collider;
        b2Vec2 point, normal;
        float fraction;
    };
    std::optional<Hit> nearest;
    std::vector<Hit> hits;

private:
    const b2BroadPhase& broadPhase_;
    std::uint32_t mask_;
    bool nearestOnly_;
};

// The ray's end and length, or none for a ray that goes nowhere.
struct Segment {
    b2Vec2 from, to;
    float length;
};
// Writing the test as !(distance > 0) turns away NaN as well as zero and negative distances. The
// default infinite distance is cut to longestRay, which keeps the end point finite.
std::optional<Segment> segmentOf(Vector3 origin, Vector3 direction, float distance) {
    Vector3 unit = direction.normalized();
    if (unit == Vector3{} || !(distance > 0)) return std::nullopt;
    float length = std::min(distance, longestRay);
    b2Vec2 from = toB2(origin);
    return Segment{from, from + length * toB2(unit), length};
}

// Fractions are relative to the segment actually cast, so `length` must be the clipped one from
// segmentOf: fraction 0.25 of a ray 20 long is a distance of 5.
RaycastHit hitOf(const RayQuery::Hit& h, float length) {
    return RaycastHit{toVector3(h.point), toVector3(h.normal), h.fraction * length, h.collider};
}

} // namespace

PhysicsWorld& Physics::world() { return Engine::instance().scenes().active().system<PhysicsWorld>(); }

Vector3 Physics::gravity() { return world().gravity(); }

void Physics::setGravity(Vector3 g) { world().setGravity(g); }

std::vector<Collider*> Physics::overlapSphere(Vector3 centre, float radius, std::uint32_t layerMask) {
    // Rejects negative and NaN radii; a radius of zero still works as a point query.
    if (!(radius >= 0)) return {};
    OverlapQuery query(toB2(centre), radius, layerMask);
    query.run(world().world());
    return query.found;
}

bool Physics::overlapSphereAny(Vector3 centre, float radius,
                               const std::function<bool(const Collider&)>& accept, std::uint32_t layerMask) {
    if (!(radius >= 0)) return false;
    OverlapQuery query(toB2(centre), radius, layerMask, &accept);
    query.run(world().world());
    return !query.found.empty();
}

void Physics::syncTransforms() { world().syncStaticColliders(); }

// Compares each shape child of one collider with each of the other, without the broad phase.
// Layers and ignored pairs play no part. Both transforms are taken up first, so hand moves made
// just before the call count.
bool Physics::overlapping(Collider& a, Collider& b) {
    a.followTransform();
    b.followTransform();
    for (b2Fixture* fa : a.fixtures())
        for (b2Fixture* fb : b.fixtures()) {
            const b2Shape* sa = fa->GetShape();
            const b2Shape* sb = fb->GetShape();
            for (int ca = 0; ca < sa->GetChildCount(); ++ca)
                for (int cb = 0; cb < sb->GetChildCount(); ++cb)
                    if (b2TestOverlap(sa, ca, sb, cb, fa->GetBody()->GetTransform(),
                                      fb->GetBody()->GetTransform()))
                        return true;
        }
    return false;
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float distance,
                                            std::uint32_t layerMask) {
    auto segment = segmentOf(origin, direction, distance);
    if (!segment) return {};
    RayQuery query(world().world(), layerMask, false);
    query.run(segment->from, segment->to);
    // Hits were gathered in the order the broad phase visited them, so nearest first needs this
    // sort.
    std::sort(query.hits.begin(), query.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> hits;
    for (auto& h : query.hits)
        hits.push_back(hitOf(h, segment->length));
    return hits;
}

std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float distance,
                                           std::uint32_t layerMask) {
    auto segment = segmentOf(origin, direction, distance);
    if (!segment) return std::nullopt;
    RayQuery query(world().world(), layerMask, true);
    query.run(segment->from, segment->to);
    if (!query.nearest) return std::nullopt;
    return hitOf(*query.nearest, segment->length);
}

// The pair is recorded before the refiltering, so the filter already gives the new answer when the
// contacts are looked at again.
void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    world().filter().ignore(a, b, ignore);
    a.refilter();
    b.refilter();
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
    return world().filter().isIgnored(a, b);
}

// The layer matrix is shared by all worlds, so every loaded scene's fixtures need refiltering, not
// just the active scene's. Without an engine the setting is stored and there is nothing to
// refilter.
void Physics::setLayerCollision(int a, int b, bool collide) {
    CollisionFilter::setLayerCollision(a, b, collide);
    if (!Engine::exists()) return;
    for (Scene* scene : Engine::instance().scenes().loaded())
        if (auto* w = scene->findSystem<PhysicsWorld>()) w->refilterAll();
}

bool Physics::getLayerCollision(int a, int b) { return CollisionFilter::layerCollision(a, b); }

} // namespace sd
