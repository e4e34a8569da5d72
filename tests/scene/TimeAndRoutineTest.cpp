/*
 * Checks how simulated frames turn into fixed steps, coroutine wake-ups and delayed calls.
 * Engine::run() or frame() advances the clock, Time scales and caps it, and the small components
 * below record what happened. Routines are started on a component and suspend on game time, real
 * time, the next frame or a fixed step. The counts in the tests follow from 60 frames making one
 * second, and the Clock fixture fixes the step at 0.02 s so that they hold.
 */
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

struct StepCounter : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

struct Waiter : Component {
    bool gameDone = false, realDone = false;
    // Recorded in real time so a game-time wait can be measured against the unscaled clock; -1
    // means it has not resumed.
    float resumedAtRealtime = -1;
    Routine waitGame(float s) {
        co_await waitSeconds(s);
        gameDone = true;
        resumedAtRealtime = Time::realtimeSinceStartup();
    }
    Routine waitReal(float s) {
        co_await waitRealtime(s);
        realDone = true;
    }
};

class Clock : public ::testing::Test {
protected:
    void SetUp() override { Time::setFixedDeltaTime(0.02f); }
    Engine engine;
};

} // namespace

// One row of the table. The expected count is frames / 60 * timeScale / fixedDelta: 60 frames at
// scale 4 and step 0.02 give 1 * 4 / 0.02 = 200.
struct FixedStepCase {
    float timeScale;
    float fixedDelta;
    int frames;
    int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row, so it
// has to stay in the same namespace as FixedStepCase.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << "scale " << c.timeScale << ", step " << c.fixedDelta << ", " << c.frames << " frames";
}

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, FollowTheScaledClock) {
    Engine engine;
    const FixedStepCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    Time::setFixedDeltaTime(c.fixedDelta);
    auto& counter = GameObject::create("c").addComponent<StepCounter>();
    engine.run(c.frames, 1.f / 60.f);
    EXPECT_EQ(counter.steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(FixedStepCase{1, 1.f / 60.f, 60, 60}, // one step a frame
                                           FixedStepCase{1, 0.02f, 60, 50},      // 1 s at 50 Hz
                                           FixedStepCase{0.5f, 0.02f, 60, 25}, // slow motion halves the steps
                                           FixedStepCase{0.5f, 0.01f, 60,
                                                         50},              // ...unless the step is halved too
                                           FixedStepCase{0, 0.02f, 60, 0}, // paused
                                           FixedStepCase{4, 0.02f, 60, 200})); // menu background at 4x

TEST(Frames, LongFrameIsCappedAtMaximumDeltaTime) {
    Engine engine;
    Time::setFixedDeltaTime(0.02f);
    auto& counter = GameObject::create("c").addComponent<StepCounter>();
    // Two seconds in one frame would be 100 steps without the cap; game time and steps must both
    // stop at the maximum.
    engine.frame(2.0f);
    EXPECT_NEAR(Time::time(), Time::maximumDeltaTime(), 1e-5);
    // The small addend keeps a quotient that lands just below a whole number from being truncated
    // to one step fewer.
    EXPECT_EQ(counter.steps, int(Time::maximumDeltaTime() / 0.02f + 1e-4f));
}

TEST_F(Clock, GameTimeWaitStretchesWithTimeScale) {
    Time::setTimeScale(0.5f);
    auto& w = GameObject::create("w").addComponent<Waiter>();
    w.startRoutine(w.waitGame(1.f));
    engine.run(119); // 1.98 s real = 0.99 s game
    EXPECT_FALSE(w.gameDone);
    // Two more frames make 121, or about 2.017 s real and 1.008 s game, which is past the
    // one-second wait.
    engine.run(2);
    EXPECT_TRUE(w.gameDone);
    EXPECT_NEAR(w.resumedAtRealtime, 2.0f, 1.f / 60.f + 1e-4f);
}

TEST_F(Clock, PausedGameTimeNeverResumesButRealTimeDoes) {
    Time::setTimeScale(0);
    auto& w = GameObject::create("w").addComponent<Waiter>();
    w.startRoutine(w.waitGame(0.1f));
    w.startRoutine(w.waitReal(0.5f));
    // Ten real seconds pass, far beyond both waits, but at scale 0 none of it counts as game time.
    engine.run(600);
    EXPECT_FALSE(w.gameDone);
    EXPECT_TRUE(w.realDone);
}

namespace {
struct Sequencer : Component {
    std::vector<std::string> log;
    RoutineId selfStopping = 0;
    Routine child() {
        log.push_back("child-begin");
        co_await nextFrame();
        log.push_back("child-end");
    }
    Routine parent() {
        log.push_back("parent-begin");
        // Awaiting another routine suspends this one until the child has finished, including the
        // frames the child itself waits.
        co_await child();
        log.push_back("parent-end");
    }
    Routine fixed() {
        co_await waitFixedStep();
        // Logs whether the wake-up happened inside the fixed step, not merely some time after it.
        log.push_back(Time::inFixedStep() ? "in-fixed" : "not-fixed");
    }
    Routine stopsItself() {
        co_await nextFrame();
        log.push_back("before-stop");
        // Stopping does not cut off the code already running; it takes effect at the next
        // co_await, which never returns.
        stopRoutine(selfStopping);
        co_await nextFrame();
        log.push_back("after-stop");
    }
};
} // namespace

TEST_F(Clock, NestedRoutineResumesParentWhenDone) {
    auto& s = GameObject::create("s").addComponent<Sequencer>();
    s.startRoutine(s.parent());
    // startRoutine() runs the body up to its first suspension before returning, so both begin
    // entries are there without a frame.
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    engine.run(3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Clock, FixedStepWaitResumesAfterAPhysicsStep) {
    auto& s = GameObject::create("s").addComponent<Sequencer>();
    s.startRoutine(s.fixed());
    // One frame of 0.0167 s is shorter than a 0.02 s step; two reach 0.033 s, enough for one.
    engine.run(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"in-fixed"}));
}

TEST_F(Clock, StoppedRoutinesNeverResume) {
    GameObject& o = GameObject::create("s");
    auto& s = o.addComponent<Sequencer>();
    // The id is assigned after the routine has begun. That works because the body suspends on
    // nextFrame() before it reads selfStopping.
    s.selfStopping = s.startRoutine(s.stopsItself());
    RoutineId p = s.startRoutine(s.parent());
    // The parent is waiting on its child at this point, so stopping it must stop the child too:
    // "child-end" is absent below.
    s.stopRoutine(p);
    engine.run(3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent-begin", "child-begin", "before-stop"}));
}

TEST_F(Clock, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
    GameObject& a = GameObject::create("a");
    auto& wa = a.addComponent<Waiter>();
    wa.startRoutine(wa.waitGame(0.1f));
    GameObject& b = GameObject::create("b");
    auto& wb = b.addComponent<Waiter>();
    wb.startRoutine(wb.waitGame(0.1f));
    a.setActive(false);
    GameObject::destroy(b);
    engine.run(30);
    // Reactivating must not revive the routine: another half second passes, well over its 0.1 s
    // wait, and it still has not finished.
    a.setActive(true);
    engine.run(30);
    EXPECT_FALSE(wa.gameDone);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Clock, InvokeRepeatingAndCancel) {
    GameObject& o = GameObject::create("o");
    auto& c = o.addComponent<StepCounter>();
    int once = 0, repeated = 0;
    c.invoke([&] { ++once; }, 0.5f);
    c.invokeRepeating([&] { ++repeated; }, 0.1f, 0.25f);
    engine.run(61); // just over 1 s: repeats at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    EXPECT_TRUE(c.isInvoking());
    c.cancelInvoke();
    // Another second would have brought four more calls, at 1.1, 1.35, 1.6 and 1.85 s, had the
    // cancel not worked.
    engine.run(60);
    EXPECT_EQ(repeated, 4);
    EXPECT_FALSE(c.isInvoking());
}
