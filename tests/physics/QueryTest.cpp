/*
 * Tests the ray and sphere queries of Physics, and its layer matrix, against three unit boxes in a
 * row on the x axis. The fixture makes the boxes before a test runs, and some tests add a capsule
 * or a falling box. Expected values follow from the geometry: the faces towards the origin lie at
 * x = 1.5, 3.5 and 5.5.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace sd;
using namespace sd::test;

namespace {

class Queries : public PhysicsTest {
protected:
    // Unit boxes at x = 6, 4, 2 (made far to near), on layers 0, 1, 0.
    void SetUp() override {
        // The creation order is the reverse of the expected one, so hits left in creation order
        // fail the nearest-first check.
        far_ = &box("Far", {6, 0, 0}, {1, 1, 1});
        middle_ = &box("Middle", {4, 0, 0}, {1, 1, 1});
        middle_->setLayer(1);
        near_ = &box("Near", {2, 0, 0}, {1, 1, 1});
    }
    // Keeps the order of the hits, so comparing names checks the sorting too.
    static std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits)
            out.push_back(h.collider->gameObject().name());
        return out;
    }
    GameObject *far_, *middle_, *near_;
};

} // namespace

TEST_F(Queries, RaycastAllReturnsHitsNearestFirstWithinMaskAndDistance) {
    struct Case {
        float distance;
        std::uint32_t mask;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{Physics::infinity, Physics::allLayers, {"Near", "Middle", "Far"}},
                          Case{Physics::infinity, ~(1u << 1), {"Near", "Far"}},
                          Case{4, Physics::allLayers, {"Near", "Middle"}}, Case{1, Physics::allLayers, {}}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " mask " << c.mask);
        // The direction has length 2, yet the distance counts world units. A limit of 4 reaches
        // Middle at 3.5 but not Far at 5.5; scaled by the direction it would be 8 and take in all
        // three.
        std::vector<RaycastHit> hits = Physics::raycastAll({0, 0, 0}, {2, 0, 0}, c.distance, c.mask);
        EXPECT_EQ(names(hits), c.expected);
    }
    std::vector<RaycastHit> hits = Physics::raycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 1.5f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 0.02f);
}

TEST_F(Queries, RaycastReturnsTheNearestHitInTheMask) {
    auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, Physics::infinity, 1u << 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Middle");
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {1, 0, 0})->collider->gameObject().name(), "Near");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no ray";
}

TEST_F(Queries, RaysReportACollidersPiecesAsOneHitAtTheNearest) {
    // A capsule is three fixtures along the ray: its near cap, its box and its far cap.
    GameObject& pill = GameObject::create("Pill");
    pill.transform().setPosition({3, 5, 0});
    pill.addComponent<Rigidbody>();
    pill.addComponent<CapsuleCollider>().setDirection(CapsuleDirection::X);

    std::vector<RaycastHit> hits = Physics::raycastAll({0, 5, 0}, {1, 0, 0});
    ASSERT_EQ(names(hits), std::vector<std::string>{"Pill"});
    // The capsule spans x = 2 to 4, so this ray travels 2 and the one coming back from x = 6 meets
    // the other cap at x = 4.
    EXPECT_NEAR(hits[0].distance, 2, 1e-3f);
    auto hit = Physics::raycast({6, 5, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 4, 1e-3f);
    EXPECT_NEAR(hit->normal.x, 1, 1e-4f);
}

TEST_F(Queries, OverlapSphereFindsEachTouchingColliderOnce) {
    GameObject& pill = GameObject::create("Pill");
    pill.transform().setPosition({3, 2, 0});
    pill.addComponent<Rigidbody>();
    pill.addComponent<CapsuleCollider>().setDirection(CapsuleDirection::X);

    auto sorted = [](std::vector<Collider*> found) {
        std::vector<std::string> n;
        for (Collider* c : found)
            n.push_back(c->gameObject().name());
        // Sorting leaves the order of the results out of the comparison, while a collider found
        // twice would still show.
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(sorted(Physics::overlapSphere({3, 1, 0}, 1)),
              (std::vector<std::string>{"Middle", "Near", "Pill"}));
    EXPECT_EQ(sorted(Physics::overlapSphere({3, 1, 0}, 1, 1u << 0)),
              (std::vector<std::string>{"Near", "Pill"}));
    // The nearest box edges are 0.5 across and 0.7 up from the centre, about 0.86 away and so
    // beyond the radius.
    EXPECT_TRUE(Physics::overlapSphere({3, -1.2f, 0}, 0.6f).empty())
        << "near the corners' boxes, not touching";
}

TEST_F(Queries, OverlapSphereAnyAsksOnlyForTheCollidersItAccepts) {
    auto named = [](std::string name) {
        // The name is captured by value because the predicate outlives the parameter.
        return [name](const Collider& c) { return c.gameObject().name() == name; };
    };
    struct Case {
        Vector3 centre;
        float radius;
        std::string accepted;
        std::uint32_t mask;
        bool expected;
    };
    // The sphere spans x = 2 to 4, which touches Middle from 3.5 on, while Far begins at 5.5.
    for (const Case& c : {Case{{3, 0, 0}, 1, "Middle", Physics::allLayers, true},
                          Case{{3, 0, 0}, 1, "Far", Physics::allLayers, false}, // accepted, not touching
                          Case{{3, 0, 0}, 1, "Middle", 1u << 0, false},         // outside the mask
                          Case{{3, 0, 0}, -1, "Middle", Physics::allLayers, false}}) {
        SCOPED_TRACE(testing::Message() << c.accepted << " mask " << c.mask << " radius " << c.radius);
        EXPECT_EQ(Physics::overlapSphereAny(c.centre, c.radius, named(c.accepted), c.mask), c.expected);
    }
}

TEST_F(Queries, LayerMatrixKeepsLayersApart) {
    GameObject& ghost = box("Ghost", {4, 2, 0}, {1, 1, 1}, 1);
    ghost.setLayer(3);
    // Set as (3, 1) and read back as (1, 3): the order of the two layers makes no difference.
    Physics::setLayerCollision(3, 1, false);
    EXPECT_FALSE(Physics::getLayerCollision(1, 3));
    seconds(1);
    Physics::setLayerCollision(3, 1, true);
    // Resting on Middle would hold the ghost's centre at y = 1.
    EXPECT_LT(ghost.transform().position().y, -1) << "fell through the layer-1 box";
}
