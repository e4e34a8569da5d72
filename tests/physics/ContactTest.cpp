/*
 * Drops simple bodies onto grounds and zones and checks which contact events reach the objects on
 * both sides, in what order and with what values. ContactLog components record the events as text
 * such as "enter Ground", which the tests count or compare after simulating some seconds. Other
 * tests change the world while contacts exist: moving a body by hand, ignoring a pair, or
 * destroying objects from inside a handler.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

using namespace sd;
using namespace sd::test;

namespace {

class Contacts : public PhysicsTest {};

// Every event is one of `allowed` and the first/last are as given.
void expectSequence(const std::vector<std::string>& events, const std::string& other) {
    // Guards front and back against an empty list. A failure leaves this helper only; the calling
    // test goes on.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "enter " + other);
    EXPECT_EQ(events.back(), "exit " + other);
    // Starts after the enter and stops before the exit; with just two events the loop body does
    // not run.
    for (std::size_t i = 1; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i], "stay " + other) << "event " << i;
}

} // namespace

TEST_F(Contacts, EnterStayExitArriveInOrderOncePerColliderPair) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 1});
    GameObject& pill = GameObject::create("Pill");
    // The ground's top is at 0 and the lying capsule reaches 0.5 below its centre, so this leaves
    // a fall of 1.25 m.
    pill.transform().setPosition({0, 1.25f + 0.5f, 0});
    pill.addComponent<Rigidbody>();
    auto& capsule = pill.addComponent<CapsuleCollider>(); // a box and two circles: three fixtures
    capsule.setDirection(CapsuleDirection::X);
    capsule.setHeight(2);
    auto& log = pill.addComponent<ContactLog>();
    auto& groundLog = GameObject::find("Ground")->addComponent<ContactLog>();

    seconds(1.5f);
    // One enter for the pair, although the capsule is made of several fixtures.
    ASSERT_EQ(log.count("enter Ground"), 1);
    // Measured before the impact: a fall of 1.25 m gives about 4.95 m/s downwards.
    const Collision& hit = log.enters.front();
    EXPECT_NEAR(hit.relativeVelocity.y, -4.95f, 0.25f);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f) << "normals point from the other collider to this one";
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
    // The ground sees the same hit from its side, so velocity and normal have the opposite sign.
    EXPECT_NEAR(groundLog.enters.front().relativeVelocity.y, 4.95f, 0.25f);
    EXPECT_NEAR(groundLog.enters.front().contacts[0].normal.y, -1, 1e-3f);

    pill.transform().setPosition({0, 5, 0}); // a hand move ends the contact
    // Long enough to deliver the exit but too short to land again: a quarter second of falling is
    // about 0.3 m of the way down.
    seconds(0.25f);
    expectSequence(log.events, "Ground");
    expectSequence(groundLog.events, "Pill");
    // The fall takes about 0.5 s of the 1.5 s, which leaves about 60 steps of contact; 45 allows
    // some slack.
    EXPECT_GT(log.count("stay Ground"), 45);
    EXPECT_EQ(log.events.size(), groundLog.events.size());
}

TEST_F(Contacts, FastSmallBodyDoesNotTunnelThroughThinGround) {
    box("Ground", {0, 0, 0}, {10, 0.05f, 1});
    GameObject& pellet = ball("Pellet", {0, 10, 0}, 0.05f, 0.1f);
    // The ground is 0.05 m thick, so checking positions just at the end of each step could miss it
    // entirely.
    pellet.getComponent<Rigidbody>()->setVelocity({0, -110, 0}); // over 1.8 m per step
    auto& log = pellet.addComponent<ContactLog>();
    seconds(0.5f);
    EXPECT_EQ(log.count("enter Ground"), 1);
    // The ground's centre is at 0, so a pellet that had passed through would be below it.
    EXPECT_GT(pellet.transform().position().y, 0);
}

TEST_F(Contacts, TriggerReportsEnterAndExitWithoutPushing) {
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 1, 1});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& rock = ball("Rock", {0, 3, 0}, 0.25f);
    auto& log = rock.addComponent<ContactLog>();
    // Free fall covers about 11 m in this time, so the rock enters the zone, leaves it and ends
    // well below.
    seconds(1.5f);

    EXPECT_LT(rock.transform().position().y, -3) << "fell straight through";
    EXPECT_EQ(log.count("trigger-enter Zone"), 1);
    EXPECT_EQ(log.count("trigger-exit Zone"), 1);
    EXPECT_EQ(zoneLog.count("trigger-enter Rock"), 1);
    EXPECT_EQ(zoneLog.count("trigger-exit Rock"), 1);
    EXPECT_GT(zoneLog.count("trigger-stay Rock"), 0);
    // A trigger pair is reported through the trigger events alone, not as a collision as well.
    EXPECT_EQ(log.count("enter Zone"), 0);
}

TEST_F(Contacts, IgnoreCollisionLetsARestingBodyFallThrough) {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 1});
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    auto& log = crate.addComponent<ContactLog>();
    // The crate starts exactly on the ground's top, so the contact already exists when the pair is
    // ignored below.
    seconds(0.5f);
    ASSERT_EQ(log.count("enter Ground"), 1);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

    auto& a = *crate.getComponent<Collider>();
    auto& b = *ground.getComponent<Collider>();
    Physics::ignoreCollision(a, b);
    // Asked in the opposite order, because an ignored pair has no direction.
    EXPECT_TRUE(Physics::getIgnoreCollision(b, a));
    seconds(1);
    // The ground reaches down to -1, so a crate centre below -2 is clear of it. One second of free
    // fall would bring it to about -4.4.
    EXPECT_LT(crate.transform().position().y, -2);
    EXPECT_EQ(log.events.back(), "exit Ground");
    EXPECT_EQ(log.count("enter Ground"), 1);
}

// The pairs of a collider that goes away are dropped, and no other; one told to ignore itself goes too.
TEST_F(Contacts, AColliderThatGoesAwayDropsOnlyItsOwnIgnoredPairs) {
    // The boxes stand 3 m apart and do not touch, so just the bookkeeping of pairs is tested.
    Collider& a = *box("A", {0, 0, 0}, {1, 1, 1}).getComponent<Collider>();
    Collider& b = *box("B", {3, 0, 0}, {1, 1, 1}).getComponent<Collider>();
    Collider& c = *box("C", {6, 0, 0}, {1, 1, 1}).getComponent<Collider>();
    Physics::ignoreCollision(a, b);
    Physics::ignoreCollision(a, c);
    Physics::ignoreCollision(a, a);
    Physics::ignoreCollision(b, c);
    // Passing false takes the pair back; the next lines confirm it and then set it again with the
    // colliders swapped.
    Physics::ignoreCollision(b, c, false);
    EXPECT_FALSE(Physics::getIgnoreCollision(c, b));
    Physics::ignoreCollision(c, b);
    GameObject::destroy(a.gameObject());
    // Simulates a little so that the removal is carried through before the pairs are checked.
    seconds(0.1f);
    EXPECT_TRUE(Physics::getIgnoreCollision(b, c));
    GameObject::destroy(b.gameObject());
    seconds(0.1f);
    Collider& d = *box("D", {9, 0, 0}, {1, 1, 1}).getComponent<Collider>();
    // If the pair of B and C outlived B, a new collider that took B's place in memory could
    // inherit it.
    EXPECT_FALSE(Physics::getIgnoreCollision(c, d));
}

TEST_F(Contacts, ChildColliderBelongsToItsParentsBody) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 1});
    GameObject& cart = GameObject::create("Cart");
    cart.transform().setPosition({0, 2, 0});
    auto& body = cart.addComponent<Rigidbody>();
    body.setMass(2);
    GameObject& wheel = GameObject::create("Wheel", &cart.transform());
    wheel.transform().setLocalPosition({1, -0.5f, 0});
    auto& circle = wheel.addComponent<CircleCollider>();
    circle.setRadius(0.25f);
    auto& wheelLog = wheel.addComponent<ContactLog>();
    auto& cartLog = cart.addComponent<ContactLog>();

    // Checked before the first step: the child's collider is already attached to the body, and its
    // bounds follow from cart and wheel position, (0, 2) + (1, -0.5) = (1, 1.5).
    EXPECT_EQ(circle.attachedRigidbody(), &body);
    Rect bounds = circle.bounds();
    EXPECT_NEAR(bounds.center().x, 1, 1e-3f);
    EXPECT_NEAR(bounds.center().y, 1.5f, 1e-3f);
    EXPECT_NEAR(body.worldCenterOfMass().x, 1, 1e-3f) << "the only shape sits under the wheel";

    seconds(1.5f);
    EXPECT_EQ(wheelLog.count("enter Ground"), 1);
    EXPECT_EQ(cartLog.count("enter Ground"), 1) << "the body's object hears its child's contacts";
    // At rest the wheel's centre is one radius above the ground's top at 0.
    EXPECT_NEAR(wheel.transform().position().y, 0.25f, 0.05f);
}

TEST_F(Contacts, HandlersMayDestroyAndCreateObjects) {
    // Each handler destroys both parties and spawns a new body while the step's deliveries are still going.
    struct Wrecker : Component {
        // Set after addComponent, which creates the component without arguments; both wreckers
        // count into the same variable.
        int* hits = nullptr;
        void onCollisionEnter(const Collision& c) override {
            ++*hits;
            // The other party's handler still gets its call for this contact, so a destroyed
            // object must stay usable until the deliveries are done.
            GameObject::destroy(*c.gameObject);
            GameObject::destroy(gameObject());
            GameObject& debris = GameObject::create("Debris");
            debris.addComponent<Rigidbody>();
            debris.addComponent<CircleCollider>();
        }
    };
    int hits = 0;
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 1});
    GameObject& rock = ball("Rock", {0, 1, 0}, 0.5f);
    for (GameObject* o : {&ground, &rock})
        o->addComponent<Wrecker>().hits = &hits;
    // These references test false once their objects are gone, whereas ground and rock must not be
    // used after the run.
    Ref<GameObject> groundRef(ground), rockRef(rock);
    engine.run(60);
    EXPECT_EQ(hits, 2) << "both sides of the one contact, then nothing from destroyed objects";
    EXPECT_FALSE(groundRef);
    EXPECT_FALSE(rockRef);
    Scene& scene = engine.scenes().active();
    GameObject* debris = scene.findObject("Debris");
    ASSERT_NE(debris, nullptr);
    // The rock lands after about 0.3 s and the ground goes with it, so debris has about 0.7 s to
    // fall, roughly 2.2 m.
    EXPECT_LT(debris->transform().position().y, -1) << "new bodies simulate";
}
