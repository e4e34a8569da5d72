/*
 * Checks how slow motion changes the game clock and the physics step, when it ends, and when
 * listeners hear of it. GameTimeTest builds one manager, records the factors it announces and runs
 * a first frame; the tests then change the speed and step real frames of 1/60 s. The last test
 * covers a separate trigger component that slows time without this manager.
 */
#include "game/core/GameTimeManager.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/SlowTimeOnHit.h"
#include "support/Frame.h"

#include <gtest/gtest.h>
#include <vector>

namespace sd {
namespace {

class GameTimeTest : public ::testing::Test {
protected:
    Engine engine;
    GameTimeManager& manager = GameObject::create("GameTime").addComponent<GameTimeManager>();
    std::vector<float> announced;

    void SetUp() override {
        // Subscribed before the first frame, so a factor announced during start-up would be
        // recorded too.
        manager.OnGameTimeChange.add(this, [this](float factor) { announced.push_back(factor); });
        engine.frame(frame);
    }

    // The physics step shrinks with the time scale: half of 1/60 s is 1/120 s, which keeps 60
    // steps per real second.
    bool slow() const { return Time::timeScale() == 0.5f && Time::fixedDeltaTime() == 1.f / 120; }
    bool normal() const { return Time::timeScale() == 1 && Time::fixedDeltaTime() == 0.016666668f; }
};

TEST_F(GameTimeTest, SlowMotionLastsItsGameTimeThenReturnsToNormal) {
    ASSERT_TRUE(normal());
    manager.slowTime(0.5f);
    EXPECT_TRUE(slow());
    // At half speed a real frame of 1/60 s is 1/120 s of game time: 0.5 game seconds take 60 frames.
    engine.run(58, frame);
    EXPECT_TRUE(slow());
    engine.run(4, frame);
    EXPECT_TRUE(normal());
}

TEST_F(GameTimeTest, ASecondSlowMotionRestartsThePeriod) {
    manager.slowTime(0.5f);
    engine.run(36, frame); // 0.3 game seconds
    manager.slowTime(0.5f);
    // The first period had 0.2 game seconds left, or 24 frames, so still being slow after 56 shows
    // that the second call replaced it.
    engine.run(56, frame); // past the end of the first period, 0.47 s into the second
    EXPECT_TRUE(slow());
    engine.run(6, frame);
    EXPECT_TRUE(normal());
}

TEST_F(GameTimeTest, NormalTimeCutsSlowMotionShortAndTheOldRoutineChangesNothing) {
    manager.slowTime(0.5f);
    engine.run(10, frame);
    manager.normalTime();
    EXPECT_TRUE(normal());
    engine.run(80, frame);
    EXPECT_TRUE(normal());
}

TEST_F(GameTimeTest, WithoutASimulatingAttemptTheClockChangesSilently) {
    manager.slowTime(0.5f);
    // 70 frames at half speed are about 0.58 game seconds, so the slow motion has already ended by
    // itself before normalTime() is called.
    engine.run(70, frame);
    manager.normalTime();
    EXPECT_TRUE(announced.empty());
}

TEST_F(GameTimeTest, StopTimeFreezesTheClock) {
    manager.StopTime();
    float before = Time::time();
    engine.run(10, frame);
    EXPECT_EQ(Time::time(), before);
}

TEST_F(GameTimeTest, ALaterManagerDestroysItself) {
    GameObject& second = GameObject::create("GameTime2");
    second.addComponent<GameTimeManager>();
    engine.frame(frame);
    EXPECT_EQ(GameTimeManager::instance.get(), &manager);
    EXPECT_EQ(engine.scenes().active().findObject("GameTime2"), nullptr);
}

TEST_F(GameTimeTest, WhileSimulatingSpeedChangesAnnounceTheSoundFactor) {
    GameObject& holder = GameObject::create("Controller");
    holder.setActive(false); // only its state is read
    GameController& controller = holder.addComponent<GameController>();
    // Set by hand, since the manager's announcements depend on the controller's state and the
    // holder is inactive.
    GameController::instance = Ref<GameController>(controller);
    controller.setState(GAMESTATE::SIMULATING);

    manager.slowTime(0.5f);
    EXPECT_EQ(announced, std::vector<float>{0.75f});
    engine.run(70, frame);
    EXPECT_EQ(announced, (std::vector<float>{0.75f, 1}));
    controller.setState(GAMESTATE::POSTGAME);
    manager.slowTime(0.5f);
    manager.normalTime();
    EXPECT_EQ(announced.size(), 2u);
    // The instance is static and outlives the test, so it is cleared here to keep this controller
    // out of later tests.
    GameController::instance.reset();
}

TEST(SlowTimeOnHit, OnlyTheFirstVisitorSlowsTheGameForFortyRealSeconds) {
    Engine engine;
    GameObject& zone = GameObject::create("Zone");
    SlowTimeOnHit& slow = zone.addComponent<SlowTimeOnHit>();
    engine.frame(frame);
    BoxCollider& visitor = GameObject::create("Visitor").addComponent<BoxCollider>();
    slow.onTriggerEnter(visitor);
    EXPECT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.002f);
    engine.run(60 * 20, frame);
    slow.onTriggerEnter(visitor); // would restart the 40 seconds if it counted
    // 20 s and 21 s make 41 s, just past the 40; a restart at the second visit would have lasted
    // until 60 s.
    engine.run(60 * 21, frame);
    EXPECT_EQ(Time::timeScale(), 1);
    // The step goes back to 0.02 here, not to the 1/60 s that GameTimeManager uses; the slowed
    // 0.002 is a tenth of it.
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

} // namespace
} // namespace sd
