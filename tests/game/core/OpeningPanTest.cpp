/*
 * Tests the camera move that opens a level, first as a pure function and then running in a scene.
 * OpeningPan::at turns a time from 0 to 1, the level's box, its hazards and the resting view into
 * a view with a centre and a half-height, and the path tests sample it directly. The scene tests
 * load a shipped level and doll, step frames and check that the pan holds back the follow camera
 * while it runs and hands over on the doll.
 */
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
#include "support/Frame.h"
#include "support/FreshPlayerData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace sd {
namespace {

// With a half-height of 24 the half-width is 24 * 16 / 9, about 42.7. The level's right edge is at
// 200, so the first centre is at x 157.3, and at y -10 + 18 = 8. Times outside 0 to 1 are held at
// the nearer end. In the short level the edge at -80 would put the centre left of the doll, so x
// stays at -90.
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
        OpeningPan::View v = OpeningPan::at(c.t, c.level, {}, end, aspect, 24);
        EXPECT_NEAR(v.centre.x, c.expected.centre.x, 1e-3) << c.what;
        EXPECT_NEAR(v.centre.y, c.expected.centre.y, 1e-3) << c.what;
        EXPECT_NEAR(v.size, c.expected.size, 1e-3) << c.what;
    }
    // Eased: it leaves the far end slowly.
    float early = OpeningPan::at(0.05f, level, {}, end, aspect, 24).centre.x;
    float start = OpeningPan::at(0, level, {}, end, aspect, 24).centre.x;
    // Moving at constant speed would cover exactly 0.05 of the way by t 0.05, about 12.4 of 247.3
    // units, so the strict comparison demands a slower start.
    EXPECT_LT((start - early) / (start - end.centre.x), 0.05f);
}

// The pan's view when its centre passes `x` (its x falls steadily from the far end to the doll).
OpeningPan::View passing(float x, Rect level, std::vector<Rect> hazards, OpeningPan::View end, float aspect) {
    // Bisection: the centre stays right of x at early and at or left of x at late, while each
    // round halves the gap. This works only because the centre's x falls over time. The early side
    // is returned, so the view is at x or a hair before it.
    float early = 0, late = 1;
    for (int i = 0; i < 40; ++i) {
        float t = (early + late) / 2;
        (OpeningPan::at(t, level, hazards, end, aspect, 24).centre.x > x ? early : late) = t;
    }
    return OpeningPan::at(early, level, hazards, end, aspect, 24);
}

// Whether `box` is in the view, within `share` of its half-height above and below its centre.
bool inView(const Rect& box, const OpeningPan::View& v, float aspect, float share) {
    // Sideways a partial overlap is enough, but vertically the whole box must fit. With centre y
    // 8, size 24 and share 0.5 it has to lie between -4 and 20.
    return box.x < v.centre.x + v.size * aspect && v.centre.x - v.size * aspect < box.x + box.width &&
           box.y >= v.centre.y - v.size * share && box.y + box.height <= v.centre.y + v.size * share;
}

TEST(OpeningPanPath, TakesInEachHazardItPassesWellClearOfTheScreenEdges) {
    const OpeningPan::View end{{-90, 20}, 14};
    const float aspect = 16.f / 9;
    // Reaches from y -80 to 80, far taller than a view of half-height 24, so the pan has to change
    // height to show these hazards.
    const Rect deep{-100, -80, 300, 160};
    struct Case {
        const char* what;
        Rect level;
        std::vector<Rect> hazards;
    };
    const Case cases[] = {
        {"a saw at the bottom of a pit", deep, {{40, -70, 8, 9}}},
        {"a bumper on a high tower", deep, {{60, 60, 5, 5}}},
        {"a pit's hazard, then a tower's, then the pit's again",
         deep,
         {{150, -70, 8, 9}, {90, 60, 5, 5}, {30, -70, 8, 9}}},
        {"the hazard nearest the doll, far below its deck", deep, {{-60, -40, 6, 6}}},
    };
    for (const Case& c : cases)
        for (const Rect& hazard : c.hazards) {
            // Samples the moment the camera is level with the hazard's middle, with the case's
            // whole list in force, so a neighbour pulling the view away is caught as well.
            OpeningPan::View v = passing(hazard.x + hazard.width / 2, c.level, c.hazards, end, aspect);
            EXPECT_TRUE(inView(hazard, v, aspect, 0.5f))
                << c.what << ": hazard at " << hazard.x << ", " << hazard.y << "; view centre " << v.centre.x
                << ", " << v.centre.y << " size " << v.size;
        }
}

TEST(OpeningPanPath, HazardsInViewOrBehindTheDollLeaveThePathAlone) {
    const Rect level{-100, -10, 300, 60};
    const OpeningPan::View end{{-90, 20}, 14};
    const float aspect = 16.f / 9;
    const std::vector<Rect> quiet[] = {
        {{-150, 30, 5, 5}}, // behind the doll
        {{150, 4, 5, 5}},   // near the middle of the view as the pan glides along the floor
    };
    for (const std::vector<Rect>& hazards : quiet)
        for (float t : {0.f, 0.3f, 0.5f, 0.7f, 0.9f, 1.f}) {
            // The same moment with and without the hazard. The second box spans y 4 to 9, close to
            // the centre height of 8 along the floor, so no change of height is called for.
            OpeningPan::View with = OpeningPan::at(t, level, hazards, end, aspect, 24);
            OpeningPan::View without = OpeningPan::at(t, level, {}, end, aspect, 24);
            EXPECT_NEAR(with.centre.y, without.centre.y, 1e-3) << "hazard at " << hazards[0].x << ", t " << t;
        }
}

TEST(OpeningPanPath, HazardsSideBySideAreFramedTogether) {
    // One high, one low, at the same place: the view frames both, clear of the buttons, instead of
    // jerking from one to the other.
    const std::vector<Rect> hazards{{-6, 32, 8, 8}, {-10, 1, 12, 1}};
    const Rect level{-140, -25, 430, 105};
    const OpeningPan::View end{{-120, 58}, 16.8f};
    const float aspect = 16.f / 9;
    // x -3 lies within both boxes, which span -6 to 2 and -10 to 2.
    OpeningPan::View v = passing(-3, level, hazards, end, aspect);
    EXPECT_NEAR(v.centre.y, (1 + 40) / 2.f, 1e-3);
    // Together they reach from y 1 to 40, 19.5 either side of the centre. Fitting that into 0.6 of
    // the half-height takes a size of at least 32.5, so the view has to widen beyond 24.
    for (const Rect& box : hazards)
        EXPECT_TRUE(inView(box, v, aspect, 0.6f)) << "size " << v.size;
}

TEST(OpeningPanPath, StaysHighBetweenAPitAndTheTowerBesideIt) {
    // A saw deep in a pit at x 50 (the pan goes down to it) and the doll on a tower at x -90: soon after
    // the saw the view is nearer the higher height, so it clears the pit's walls.
    const Rect level{-100, -80, 300, 160};
    const OpeningPan::View end{{-90, 20}, 14};
    const float aspect = 16.f / 9;
    const std::vector<Rect> hazards{{150, -70, 8, 9}, {46, -70, 8, 9}};
    float atSaw = passing(50, level, hazards, end, aspect).centre.y;
    float climbing = passing(20, level, hazards, end, aspect).centre.y;
    // At x 20 the pan has covered 30 of the 140 units from the saw to the doll, yet must already
    // be past half the climb. A straight line would fail.
    EXPECT_GT(climbing, (atSaw + end.centre.y) / 2) << "it climbs out early";
    // x 100 is about midway between the saws centred at 154 and 50, where a pan that rose after
    // each hazard would be highest.
    float descending = passing(100, level, hazards, end, aspect).centre.y;
    EXPECT_NEAR(descending, atSaw, 1e-3) << "between two saws at one depth it stays down";
}

TEST(OpeningPanPath, HoldsTheDollAndTheNearestHazardInOneViewWhereOneCanFrameThem) {
    const Rect level{-100, -10, 400, 60};
    const OpeningPan::View end{{-90, 20}, 14};
    const float aspect = 16.f / 9;
    const Rect doll{-91, 18, 2, 4};
    struct Case {
        const char* what;
        Rect hazard;
        // A positive value is a lower limit on the share of samples; 0 switches to the opposite
        // check, that no sample shows both.
        float shareHeld; // of the pan's time with both in one view, at least (0: never)
    };
    const Case cases[] = {
        {"a saw 50 units ahead, below the tower", {-40, 0, 6, 6}, 0.15f},
        {"a saw 250 units ahead: a view of both would make the doll a speck", {160, 0, 6, 6}, 0},
    };
    // In the first case doll and saw lie within 57 units, and a view of size 24 is about 85 wide.
    // In the second the gap between them is 249 units, which would take a half-height of about 70.
    for (const Case& c : cases) {
        int both = 0, steps = 200;
        float largest = 0;
        for (int i = 0; i <= steps; ++i) {
            // The pointer and count pass the single hazard as a range of one element.
            OpeningPan::View v = OpeningPan::at(float(i) / steps, level, {&c.hazard, 1}, end, aspect, 24);
            both += inView(c.hazard, v, aspect, 0.6f) && inView(doll, v, aspect, 0.6f);
            largest = std::max(largest, v.size);
        }
        if (c.shareHeld > 0)
            EXPECT_GE(float(both) / steps, c.shareHeld) << c.what;
        else {
            EXPECT_EQ(both, 0) << c.what;
            EXPECT_LE(largest, 24 + 1e-3) << c.what << ": it does not widen for it";
        }
    }
}

TEST(OpeningPanPath, AStretchOfSceneryPastTheLastHazardIsLeftOut) {
    // A base slab running 800 units past the last hazard: the first view ends a view's width beyond it.
    const Rect level{-100, -10, 1000, 60};
    const OpeningPan::View end{{-90, 20}, 14};
    const float aspect = 16.f / 9;
    const std::vector<Rect> hazards{{100, 0, 5, 5}};
    OpeningPan::View first = OpeningPan::at(0, level, hazards, end, aspect, 24);
    // The last hazard ends at x 105 and a view of size 24 is about 85.3 wide, so the first view's
    // right edge is near 190.3, not at the level's 900.
    EXPECT_NEAR(first.centre.x + first.size * aspect, 105 + 2 * 24 * aspect, 1e-3);
    EXPECT_NEAR(OpeningPan::at(0, level, {}, end, aspect, 24).centre.x + 24 * aspect, 900, 1e-3)
        << "without hazards it starts at the far end";
}

class OpeningPanTest : public ::testing::Test {
protected:
    // The engine, player data, controller and camera object are member initialisers and exist
    // before this runs. The level comes before the doll because the doll is moved to its spawn
    // point, and both are handed to the controller before the camera components are added.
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
    // Input is advanced before the engine, so whatever a test has injected is seen in the very
    // next frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine.frame(frame);
        }
    }
    float cameraX() const { return camera.transform().position().x; }
    // The spine's x is read from the follow camera's own target, so tests compare the camera with
    // what it will follow.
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

    // The division is rounded down, so two extra frames make sure that the pan's full time has
    // passed.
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
        // Drops the key or touch of the previous case, which is never released and could skip the
        // next pan straight away.
        Input::reset();
        gc.setState(GAMESTATE::PREGAME_READY);
        gc.currentLevel = Ref<Level>(*instantiate("Level/Level1")->getComponent<Level>()); // a new level
        // Long enough to be under way but short of the end, so the stop that follows comes from
        // the action and not from the pan running out.
        frames(30);
        ASSERT_TRUE(pan->running()) << c.what;
        c.act(gc);
        // A single frame has to do it all: stop the pan, release the follow camera and put the
        // view on the doll.
        frames(1);
        EXPECT_FALSE(pan->running()) << c.what;
        EXPECT_FALSE(ic->followHeld) << c.what;
        EXPECT_NEAR(cameraX(), spineX(), 0.5f) << c.what << ": the skip lands on the doll";
    }
}

} // namespace
} // namespace sd
