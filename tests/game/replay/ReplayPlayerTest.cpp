/*
 * Opens a replay over the results of an attempt and checks what it takes over and gives back: game
 * time, the camera, the results panel and the controls. The player reads the recording last set on
 * the recorder, which is shared state, so it is set before opening and cleared after each test.
 * While open, the player runs on real time with the game stopped. It closes when asked or when the
 * game state moves on, and in both cases the camera must see the live world again.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "game/StandInController.h"
#include "game/core/IngameCamera.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayView.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

// The results of an attempt: a controller in POSTGAME, the following camera where the attempt left it,
// a results panel, and a two-second recording whose camera pans right.
class ReplayPlayerTest : public ::testing::Test {
protected:
    Engine engine;
    GameController* gc = nullptr;
    Camera* camera = nullptr;
    UIWidget* results = nullptr;
    ReplayPlayer* player = nullptr;
    GameObject* controls = nullptr;

    void SetUp() override {
        gc = &test::standInController(GAMESTATE::POSTGAME);
        GameObject& eye = GameObject::create("Main Camera");
        eye.setTag("MainCamera");
        // The place, the size of 7 and the panel's alpha of 0.8 differ from the recording's values
        // and from plain ones such as 0 or 1, so a reset to a default would not pass for putting
        // them back.
        eye.transform().setPosition({1, 2, -10});
        camera = &eye.addComponent<Camera>();
        camera->orthographicSize = 7;
        eye.addComponent<IngameCamera>();
        results = &GameObject::create("Results").addComponent<UIWidget>();
        results->alpha = 0.8f;

        GameObject& root = GameObject::create("Replay");
        player = &root.addComponent<ReplayPlayer>();
        player->view = &GameObject::create("View", &root.transform()).addComponent<ReplayView>();
        controls = &GameObject::create("UI", &root.transform());
        player->controls = controls;

        auto recording = std::make_shared<ReplayRecording>();
        for (int step = 0; step <= 120; ++step) {
            // The recorded camera moves 6 units a second, from x = 0 to x = 12, always at size 6.
            recording->beginStep(float(step) / 60, {{float(step) / 10, 0}, 6});
            recording->endStep();
        }
        recording->finish();
        ReplayRecorder::setLast(recording);
        // One frame lets the new components start before a test opens the player.
        engine.frame(1.f / 60);
    }
    void TearDown() override {
        // The last recording and the time scale outlive the engine. A test that fails while the
        // player is open would otherwise leave time stopped for the next one.
        ReplayRecorder::setLast(nullptr);
        Time::setTimeScale(1);
    }
};

} // namespace

TEST_F(ReplayPlayerTest, PlayingStopsTheGameAndLeavingPutsBackWhatItChanged) {
    ASSERT_TRUE(player->open());
    EXPECT_EQ(Time::timeScale(), 0);
    // Only the replay's layer is left in the mask, so the live world disappears without being
    // switched off.
    EXPECT_EQ(camera->cullingMask, 1 << player->replayLayer);
    EXPECT_FALSE(camera->getComponent<IngameCamera>()->enabled());
    EXPECT_EQ(results->alpha, 0);
    EXPECT_TRUE(controls->activeSelf());

    player->setSpeed(0.5f);
    // The time scale is 0 here, so the player can advance only by unscaled time: 60 frames at half
    // speed give 0.5 seconds, where the recorded camera is at x = 3.
    engine.run(60); // one real second at half speed
    EXPECT_NEAR(player->time(), 0.5f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().x,
                ReplayFrame::cameraAt(*ReplayRecorder::last(), player->time()).position.x, 1e-4f);
    EXPECT_EQ(camera->orthographicSize, 6);

    player->close();
    EXPECT_EQ(Time::timeScale(), 1);
    // -1 has every bit set, so the camera draws every layer again.
    EXPECT_EQ(camera->cullingMask, -1);
    EXPECT_EQ(camera->transform().position(), Vector3(1, 2, -10));
    EXPECT_EQ(camera->orthographicSize, 7);
    EXPECT_TRUE(camera->getComponent<IngameCamera>()->enabled());
    EXPECT_FLOAT_EQ(results->alpha, 0.8f);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(player->view->recording) << "closed, the view draws nothing over the live world";
}

TEST_F(ReplayPlayerTest, OnlyTheResultsOpenItAndANewAttemptClosesIt) {
    UIButton& hitButton = GameObject::create("BiggestHit", &controls->transform()).addComponent<UIButton>();
    player->biggestHitButton = &hitButton;
    gc->setState(GAMESTATE::SIMULATING);
    EXPECT_FALSE(player->open());
    gc->setState(GAMESTATE::POSTGAME);
    ASSERT_TRUE(player->open());
    EXPECT_FALSE(hitButton.interactable) << "nothing was hit: the jump is greyed out";
    player->jumpToBiggestHit();
    // With no hit to go to, the jump leaves the time where it was.
    EXPECT_EQ(player->time(), 0);
    player->setTime(99);
    // Times past the end stop at the recording's two seconds.
    EXPECT_FLOAT_EQ(player->time(), 2);
    player->setSpeed(3); // not offered
    EXPECT_EQ(player->speed(), 1);

    // Nothing calls close here: the change of state alone has to close the player and restore the
    // camera.
    gc->setState(GAMESTATE::PREGAME_READY);
    EXPECT_FALSE(player->isOpen());
    EXPECT_EQ(camera->cullingMask, -1);

    auto hit = std::make_shared<ReplayRecording>();
    for (int step = 0; step <= 120; ++step) {
        hit->beginStep(float(step) / 60, {{0, 0}, 6});
        // Step 90 is at 90 / 60 = 1.5 seconds, the time the jump must reach below.
        if (step == 90) hit->scoreEvent(1.5f, SCORE_TYPE::DAMAGE, 400);
        hit->endStep();
    }
    hit->finish();
    ReplayRecorder::setLast(hit);
    gc->setState(GAMESTATE::POSTGAME);
    ASSERT_TRUE(player->open());
    EXPECT_TRUE(hitButton.interactable);
    player->jumpToBiggestHit();
    EXPECT_FLOAT_EQ(player->time(), 1.5f);
    player->close();

    ReplayRecorder::setLast(nullptr);
    EXPECT_FALSE(player->open()) << "nothing recorded";
}

TEST_F(ReplayPlayerTest, TheFreeCameraStartsFromTheRecordedViewAndPansAndZooms) {
    ASSERT_TRUE(player->open());
    player->setTime(1);
    // At one second the recorded camera is at x = 6, so the pan below must leave the free one at
    // 4.8.
    Vector2 recorded = ReplayFrame::cameraAt(*ReplayRecorder::last(), 1).position;
    player->pan({108, -54}); // a tenth and a twentieth of the canvas height, at size 6 = 1.2 and 0.6 units
    EXPECT_TRUE(player->freeCamera());
    EXPECT_NEAR(camera->transform().position().x, recorded.x - 1.2f, 1e-4f);
    EXPECT_NEAR(camera->transform().position().y, recorded.y - 0.6f, 1e-4f);
    // A factor of 2 halves the size from 6 to 3, and a huge factor stops at the smallest size
    // allowed.
    player->zoom(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
    player->zoom(1000);
    EXPECT_FLOAT_EQ(camera->orthographicSize, player->minZoom);
    // The recorded camera would be at x = 12 by now, so staying at 4.8 shows that the free camera
    // ignores it until it is switched back.
    player->setTime(2);
    EXPECT_NEAR(camera->transform().position().x, recorded.x - 1.2f, 1e-4f) << "the free camera stays put";
    player->toggleCamera();
    EXPECT_NEAR(camera->transform().position().x,
                ReplayFrame::cameraAt(*ReplayRecorder::last(), 2).position.x, 1e-4f);
}
