/*
 * Checks when the engine calls a component's hooks and when objects really go away. Test
 * components write a line to a shared journal from their hooks, and each test compares that
 * journal, or the state of its Refs, after stepping the engine by whole frames. The fixture clears
 * the journal and sets the fixed step before each test. Creating and activating objects writes at
 * once, whereas start, the update passes and destruction wait for a frame.
 */
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sd;

namespace {

// Shared by the components in this file. Tests clear it midway to look at one stage alone.
std::vector<std::string> journal;

struct Recorder : Component {
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    std::string label;
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".onEnable"); }
    void start() override { journal.push_back(label + ".start"); }
    void fixedUpdate() override { journal.push_back(label + ".fixedUpdate"); }
    void update() override { journal.push_back(label + ".update"); }
    void lateUpdate() override { journal.push_back(label + ".lateUpdate"); }
    void onDisable() override { journal.push_back(label + ".onDisable"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

// Creates one recording child during its first update. The Ref then keeps later updates from
// making another.
struct Spawner : Component {
    Ref<GameObject> spawned;
    void update() override {
        if (spawned) return;
        GameObject& o = GameObject::create("child");
        o.addComponent<Recorder>("child");
        spawned = Ref<GameObject>(o);
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // The fixed step equals the frame time the tests pass in, which is why each frame's
        // journal shows exactly one fixedUpdate.
        Time::setFixedDeltaTime(1.f / 60.f);
    }
    Engine engine;
};

} // namespace

TEST_F(Lifecycle, CallbacksRunInOrderAcrossOneFrameAndDestroy) {
    GameObject& o = GameObject::create("o");
    o.addComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    journal.clear();

    engine.frame(1.f / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
    journal.clear();

    GameObject::destroy(o);
    engine.frame(1.f / 60.f);
    // An object marked for destruction still gets its full last frame; onDisable and onDestroy
    // come after lateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.fixedUpdate", "r.update", "r.lateUpdate", "r.onDisable",
                                                 "r.onDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& parent = GameObject::create("parent");
    parent.setActive(false);
    GameObject& child = GameObject::create("child", &parent.transform());
    // Added under an inactive parent, so even awake is held back, and the frame below leaves the
    // journal empty.
    child.addComponent<Recorder>();
    engine.frame(1.f / 60.f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    journal.clear();
    parent.setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.onDisable"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject::create("spawner").addComponent<Spawner>();
    engine.frame(1.f / 60.f);
    // The child wakes at once inside the spawner's update, but neither start nor this frame's
    // lateUpdate reaches it.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.awake", "child.onEnable"}));
    journal.clear();
    engine.frame(1.f / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.start", "child.fixedUpdate", "child.update",
                                                 "child.lateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndEmptiesRefs) {
    GameObject& parent = GameObject::create("parent");
    GameObject& child = GameObject::create("child", &parent.transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recorder(child.addComponent<Recorder>());

    // Only the parent is destroyed. The child and its component have to go with it, which the
    // other two Refs show.
    GameObject::destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the frame ends";
    EXPECT_TRUE(recorder);
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(engine.scenes().active().objectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    GameObject& o = GameObject::create("o");
    Ref<GameObject> ref(o);
    GameObject::destroy(o, 0.5f);
    // At a sixtieth of a second per frame, 29 frames make 0.483 seconds and 31 make 0.517, one on
    // each side of the delay.
    engine.run(29);
    EXPECT_TRUE(ref);
    engine.run(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
    GameObject& o = GameObject::create("o");
    Recorder& r = o.addComponent<Recorder>();
    GameObject::destroy(r);
    engine.frame(1.f / 60.f);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "r.onDestroy");
    EXPECT_TRUE(Ref<GameObject>(o));
}

namespace {
struct DestroysOthers : Component {
    Ref<GameObject> victim;
    // Asks for another destruction while the engine is already carrying one out.
    void onDestroy() override { GameObject::destroy(victim.get()); }
};
} // namespace

TEST_F(Lifecycle, DestroyFromOnDestroyIsHandledTheSameFrame) {
    GameObject& a = GameObject::create("a");
    GameObject& b = GameObject::create("b");
    a.addComponent<DestroysOthers>().victim = Ref<GameObject>(b);
    Ref<GameObject> bRef(b);
    GameObject::destroy(a);
    // One frame has to be enough: b is only queued while a is being destroyed, so the queue must
    // be worked through until it is empty.
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(bRef);
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesSceneReset) {
    GameObject& keep = GameObject::create("keep");
    GameObject& drop = GameObject::create("drop");
    GameObject::dontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep), dropRef(drop);
    engine.scenes().resetActive();
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
    // Surviving means having moved to the persistent scene, which resetting the active one does
    // not touch.
    EXPECT_EQ(&keep.scene(), &engine.scenes().persistent());
}

namespace {
// Runs update only, through a base; and a type that runs no hook at all.
struct Quiet : Component {};
struct Ticker : Component {
    std::string label = "tick";
    void update() override { journal.push_back(label); }
};
struct Tocker : Ticker {};
// Hands a Quiet to the scene over to another scene during the first pass it is in.
struct Leaver : Component {
    // Moves its own object, and with it the components after this one, out of the scene whose
    // update pass is still running.
    void update() override {
        journal.push_back("leave");
        GameObject::dontDestroyOnLoad(gameObject());
    }
};
} // namespace

TEST_F(Lifecycle, PassesRunEachHookATypeDeclaresInUpdateOrder) {
    EXPECT_EQ(Component::make<Quiet>()->hooks(), 0);
    // Tocker declares nothing itself, so the hook has to be found through its base, Ticker.
    EXPECT_EQ(Component::make<Tocker>()->hooks(), Component::updateHook);
    // The mask covers the three per-frame passes only; Recorder's awake, start and other overrides
    // add nothing to it.
    EXPECT_EQ(Component::make<Recorder>()->hooks(),
              Component::fixedUpdateHook | Component::updateHook | Component::lateUpdateHook);

    GameObject& o = GameObject::create("o");
    o.addComponent<Quiet>();
    o.addComponent<Tocker>().label = "inherited";
    o.addComponent<Recorder>("typed");
    // Made without its type known: it runs every pass, and runs its own.
    o.addComponent(std::make_unique<Recorder>("untyped"));
    o.addComponent<Ticker>().label = "last";
    // Uses up the start calls, so that the next frame's journal holds nothing but the passes.
    engine.frame(1.f / 60.f);
    journal.clear();
    engine.frame(1.f / 60.f);
    // Within each pass the order is that in which the components were added, whether or not their
    // type was known. Quiet leaves no trace.
    EXPECT_EQ(journal, (std::vector<std::string>{"typed.fixedUpdate", "untyped.fixedUpdate", "inherited",
                                                 "typed.update", "untyped.update", "last", "typed.lateUpdate",
                                                 "untyped.lateUpdate"}));
}

TEST_F(Lifecycle, AComponentThatLeavesTheSceneDuringAPassIsNotCalledByItAgain) {
    GameObject& o = GameObject::create("o");
    o.addComponent<Leaver>();
    o.addComponent<Ticker>();
    engine.frame(1.f / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"leave"}))
        << "the ticker went along with its object before the pass reached it";
}
