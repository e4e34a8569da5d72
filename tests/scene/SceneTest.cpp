/*
 * Exercises transform maths, an event changed while it is being raised, a singleton component and
 * background scene loading. The tests that need objects build an Engine first, create objects
 * through GameObject and advance the work with frame(). Two small components support them: one
 * claims a static slot in awake(), the other carries a number filled in from scene data. That slot
 * and the content root outlive a single test, so the tests that use them set them up again
 * themselves.
 */
#include "engine/platform/Json.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

struct Keeper : Component {
    // Static, so it outlives the Engine of a single test; the singleton test clears it before
    // creating its first object.
    static inline Ref<Keeper> instance;
    void awake() override { claimSingleton(instance, *this, true); }
};
SD_COMPONENT(Keeper);

struct Marker : Component {
    int value = 0;
    static void reflect(Fields<Marker>& f) { f.field("value", &Marker::value); }
};
SD_COMPONENT(Marker);

} // namespace

TEST(TransformTest, ReparentKeepsWorldPlacement) {
    Engine engine;
    GameObject& parent = GameObject::create("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& child = GameObject::create("c");
    child.transform().setPosition({10, 4, 0});
    child.transform().setEulerAngles({0, 0, 30});

    // The world placement is kept, so local values are derived: the offset (0, 4, 0) turned back
    // by 90 degrees is (4, 0, 0), and dividing by scale 2 gives x = 2. The angle 30 - 90 = -60
    // reads back as 300.
    child.transform().setParent(&parent.transform());
    EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-4);
    EXPECT_NEAR(child.transform().localPosition().y, 0, 1e-4);
    EXPECT_NEAR(child.transform().localEulerAngles().z, 300, 1e-3);
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(child.transform().eulerAngles().z, 30, 1e-3);

    // Passing false keeps the local values instead, so local x = 2 becomes world x = 2.
    child.transform().setParent(nullptr, false);
    EXPECT_NEAR(child.transform().position().x, 2, 1e-4);
}

TEST(TransformTest, EulerAnglesReadBack) {
    for (Vector3 e : {Vector3{0, 0, 270}, Vector3{0, 180, 0}, Vector3{30, 40, 50}, Vector3{0, 0, 0}}) {
        Vector3 back = Quaternion::euler(e).eulerAngles();
        Quaternion a = Quaternion::euler(e), b = Quaternion::euler(back);
        // A quaternion and its negative describe the same rotation, and so can different angle
        // triples. Comparing the absolute dot product with 1 accepts both.
        float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::fabs(dot), 1, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_NEAR(Quaternion::euler({0, 0, 270}).eulerAngles().z, 270, 1e-3);
}

TEST(TransformTest, ParentCycleIsRefused) {
    Engine engine;
    GameObject& a = GameObject::create("a");
    GameObject& b = GameObject::create("b", &a.transform());
    // a is already the parent of b, so this would close a loop; the call must leave both links as
    // they were.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(EventTest, SubscriberMayRemoveItselfWhileRaised) {
    Event<int> e;
    int a = 0, b = 0, c = 0;
    // Their addresses serve as subscriber keys; the values are never read.
    int ownerA, ownerB, ownerC;
    e.add(&ownerA, [&](int v) {
        a += v;
        // The lambda goes on using its captures after this call, so removal must not destroy a
        // subscriber that is still running.
        e.remove(&ownerA);
        e.add(&ownerC, [&](int w) { c += w; });
    });
    e.add(&ownerB, [&](int v) {
        b += v;
        e.remove(&ownerB);
    });
    e(1);
    e(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 10) << "added during the first raise, called from the next";
    EXPECT_EQ(e.size(), 1u);
}

TEST(SingletonTest, FirstInstanceWinsAndSurvivesLoads) {
    Engine engine;
    Keeper::instance.reset();
    GameObject& first = GameObject::create("first");
    first.addComponent<Keeper>();
    GameObject& second = GameObject::create("second");
    second.addComponent<Keeper>();
    Ref<GameObject> secondRef(second);
    // The second object loses the claim and is checked after a frame, which leaves room for
    // deferred destruction.
    engine.frame(1.f / 60.f);
    EXPECT_EQ(&Keeper::instance->gameObject(), &first);
    EXPECT_FALSE(secondRef);
    engine.scenes().resetActive();
    EXPECT_TRUE(Keeper::instance);
}

TEST(SceneLoadTest, LoadsInTheBackgroundWithProgressAndResolvesNames) {
    Engine engine;
    setContentRoot(SD_TEST_DATA "/content");
    Resources::clearCache();
    GameObject::create("old");
    // Two roots per frame split five roots into 2, 2 and 1. The mixed-case name must find the
    // scene that reports itself as "gameplay".
    auto load = engine.scenes().loadAsync("GamePlay", 2);
    EXPECT_FALSE(load->failed());
    std::vector<float> progress;
    while (!load->isDone()) {
        engine.frame(1.f / 60.f);
        progress.push_back(load->progress());
    }
    ASSERT_EQ(progress.size(), 3u) << "five roots, two per frame";
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress.back(), 1);
    EXPECT_EQ(engine.scenes().active().name(), "gameplay");
    EXPECT_EQ(engine.scenes().active().findObject("old"), nullptr);
    GameObject* fifth = engine.scenes().active().findObject("Fifth");
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->getComponent<Marker>()->value, 5);
    EXPECT_TRUE(fifth->getComponent<Marker>()->isActiveAndEnabled());

    // An unknown scene fails at once, before a frame runs, and leaves the current scene active.
    auto missing = engine.scenes().loadAsync("nowhere");
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(engine.scenes().active().name(), "gameplay");
    setContentRoot(SD_CONTENT_DIR);
}
