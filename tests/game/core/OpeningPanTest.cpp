#include "game/core/OpeningPan.h"

#include "engine/input/Input.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/StandInController.h"
#include "game/core/IngameCamera.h"
#include "game/core/Level.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "support/FreshPlayerData.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(OpeningPanPath, StartsAtTheFarEndAndEndsOnTheRestingView) {
    const Rect level{-100, -10, 300, 60};
    const OpeningPan::View end{{-90, 20}, 14};
    const float aspect = 16.f / 9;
    struct Case {
        const char* what;
        Rect level;
        float t;
        OpeningPan::View expected;
    };
    const Case cases[] = {
        {"first view: the far wall at the right edge, the floor low",
         level,
         0,
         {{200 - 24 * aspect, -10 + 24 * 0.75f}, 24}},
        {"before the start it waits at the far end", level, -1, {{200 - 24 * aspect, -10 + 24 * 0.75f}, 24}},
        {"last view: the follow view's rest", level, 1, end},
        {"after the end it stays there", level, 3, end},
        {"eased: halfway in time is halfway along, still on the floor",
         level,
         0.5f,
         {{(200 - 24 * aspect - 90) / 2, 8}, (24 + 14) / 2.f}},
        {"a low level is seen no wider than the rest",
         {-100, -10, 300, 8},
         0,
         {{200 - 14 * aspect, 0.5f}, 14}},
        {"a level shorter than the view starts above the doll", {-100, -10, 20, 60}, 0, {{-90, 8}, 24}},
        {"a level reaching far below the doll starts not far below it",
         {-100, -200, 300, 260},
         0,
         {{200 - 24 * aspect, 20 - 24 * 0.9f}, 24}},
    };
    for (const Case& c : cases) {
        OpeningPan::View v = OpeningPan::at(c.t, c.level, end, aspect, 24);
        EXPECT_NEAR(v.centre.x, c.expected.centre.x, 1e-3) << c.what;
        EXPECT_NEAR(v.centre.y, c.expected.centre.y, 1e-3) << c.what;
        EXPECT_NEAR(v.size, c.expected.size, 1e-3) << c.what;
    }
    // Eased: it leaves the far end slowly.
    float early = OpeningPan::at(0.05f, level, end, aspect, 24).centre.x;
    float start = OpeningPan::at(0, level, end, aspect, 24).centre.x;
    EXPECT_LT((start - early) / (start - end.centre.x), 0.05f);
}

class OpeningPanTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        GameObject* level = instantiate("Level/Level0");
        ASSERT_NE(level, nullptr);
        gc.currentLevel = Ref<Level>(*level->getComponent<Level>());
        GameObject* doll = instantiate("Doll/Doll0");
        ASSERT_NE(doll, nullptr);
        doll->transform().setPosition(gc.currentLevel->noVehicleSpawn->transform().position());
        gc.currentDoll = Ref<Doll>(*doll->getComponent<Doll>());

        camera.transform().setPosition({0, 0, -10});
        camera.addComponent<Camera>().orthographicSize = 20;
        ic = &camera.addComponent<IngameCamera>();
        pan = &camera.addComponent<OpeningPan>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine.frame(frame);
        }
    }
    float cameraX() const { return camera.transform().position().x; }
    float spineX() const { return ic->dollTarget()->position().x; }

    Engine engine;
    test::FreshPlayerData player;
    GameController& gc = test::standInController(GAMESTATE::PREGAME_READY);
    GameObject& camera = GameObject::create("Main Camera");
    IngameCamera* ic = nullptr;
    OpeningPan* pan = nullptr;
};

TEST_F(OpeningPanTest, TheFirstAttemptOfALevelPansFromItsFarEndToTheDollOnce) {
    frames(2);
    ASSERT_TRUE(pan->running());
    EXPECT_TRUE(ic->followHeld);
    Rect level = *gc.currentLevel->sceneryBounds();
    EXPECT_GT(cameraX(), level.x + level.width / 2) << "it starts at the far end";

    frames(int(pan->seconds / frame) + 2);
    EXPECT_FALSE(pan->running());
    EXPECT_FALSE(ic->followHeld);
    EXPECT_NEAR(cameraX(), spineX(), 0.5f);
    EXPECT_NEAR(ic->OrthoSize(), 20 * IngameCamera::restZoom, 0.1f)
        << "it hands over at the follow view's rest";

    // The next attempt on the same level starts on the doll.
    gc.setState(GAMESTATE::SIMULATING);
    frames(2);
    gc.setState(GAMESTATE::PREGAME_READY);
    frames(2);
    EXPECT_FALSE(pan->running());
}

TEST_F(OpeningPanTest, AKeyOrATouchSkipsItAndLeavingTheReadyStateEndsIt) {
    struct Case {
        const char* what;
        void (*act)(GameController&);
    };
    const Case cases[] = {
        {"a key", [](GameController&) { Input::injectKey(Key::Space, true); }},
        {"a touch",
         [](GameController&) {
             Input::injectTouch(TouchPhase::Began, {900, 500});
         }},
        {"the props screen", [](GameController& gc) { gc.setState(GAMESTATE::PREGAME_PROPS); }},
    };
    for (const Case& c : cases) {
        Input::reset();
        gc.setState(GAMESTATE::PREGAME_READY);
        gc.currentLevel = Ref<Level>(*instantiate("Level/Level1")->getComponent<Level>()); // a new level
        frames(30);
        ASSERT_TRUE(pan->running()) << c.what;
        c.act(gc);
        frames(1);
        EXPECT_FALSE(pan->running()) << c.what;
        EXPECT_FALSE(ic->followHeld) << c.what;
        EXPECT_NEAR(cameraX(), spineX(), 0.5f) << c.what << ": the skip lands on the doll";
    }
}

} // namespace
} // namespace sd
