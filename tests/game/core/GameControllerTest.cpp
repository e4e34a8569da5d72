/*
 * Drives a real GameController through whole attempts in a small scene whose templates are
 * registered in code, and checks what it does with states, countdown, rate prompt, achievements
 * and launch choices, and with the level, doll, vehicle and kit it creates. The base fixture
 * creates the objects around the controller first and then runs one frame, in which the controller
 * starts and opens an attempt. The derived fixture adds its templates through addContent. Tests
 * call the controller directly, pass time in frames of a sixtieth of a second and read the outcome
 * from the controller, its label and Prefs.
 */
#include "game/core/GameController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/LaunchArguments.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameData.h"
#include "game/core/GameTimeManager.h"
#include "game/core/Kit.h"
#include "game/core/Level.h"
#include "game/core/Prop.h"
#include "game/core/PropPlacer.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/PrefabMap.h"
#include "game/hazards/Vehicle.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/services/AnalyticsManager.h"
#include "support/FreshPlayerData.h"

#include <gtest/gtest.h>
#include <vector>

using namespace sd;

namespace {

// The amount is far above anything the tests reach (the largest is a score of 1234), so no tier is
// completed and the preference shows plain progress.
Json tier(int kind, const std::string& pref) {
    return {{"achieID", kind}, {"achieAmount", 1'000'000'000}, {"achieReward", 1}, {"achiePref", pref}};
}

// item("Prop", 1) is an object named "Prop1" with one component of type Prop and id 1. The extra
// pair of braces makes the components a list holding one object; without it the type and id pairs
// would be read as the object itself.
Json item(const std::string& type, int id) {
    return {{"name", type + std::to_string(id)}, {"components", {{{"type", type}, {"id", id}}}}};
}

// A gameplay scene (without level or doll unless a derived fixture adds them): a controller with its
// countdown label and rate dialog, the game data with a few achievement kinds and a prop pool, and the game
// time manager.
class GameControllerTest : public ::testing::Test {
protected:
    // Called by SetUp once the base fields are in and before the template is registered, so
    // whatever an override adds becomes part of the GameFlowData that the controller starts with.
    virtual void addContent(Json& /*flowComponent*/) {}

    void SetUp() override {
        GameData::gameMode = GameMode::NORMAL;
        Resources::add("Test/Prop1", item("Prop", 1));
        Json flow = {
            {"type", "GameFlowData"}, {"propPoolPrefab", {"Test/Prop1"}}, {"achievementPool", Json::array()}};
        // Each kind gets a preference of its own, "A:0" to "A:6", where the tests read what an
        // attempt reported.
        for (int kind = 0; kind <= 6; ++kind)
            flow["achievementPool"].push_back(tier(kind, "A:" + std::to_string(kind)));
        addContent(flow);
        Json flowNode = {{"name", "GameFlowData"}, {"components", {flow}}};
        instantiate(Resources::add("Test/GameFlowData", flowNode));
        GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        GameObject::create("GameTimeManager").addComponent<GameTimeManager>();

        GameObject& root = GameObject::create("GameController");
        gc = &root.addComponent<GameController>();
        gc->lbCount = &GameObject::create("Count").addComponent<UILabel>();
        gc->lbCount->gameObject().setActive(false);
        GameObject& dialog = GameObject::create("RateDialog");
        gc->rateText = &GameObject::create("RateText", &dialog.transform()).addComponent<UILabel>();
        dialog.setActive(false);
        gc->rateDialog = &dialog;
        // Added before the first frame, so the list may already hold states from the controller's
        // start; a test that compares the whole list clears it first.
        gc->OnStateChange.add(this, [this](GAMESTATE s) { changes.push_back(s); });
        engine.frame(1.f / 60); // start: a new attempt
    }
    void TearDown() override {
        // These values are process-wide and tests here change them, so they would outlive the
        // fixture.
        GameData::gameMode = GameMode::NORMAL;
        GameDataEditorMode::id_level_current = 0;
        LaunchArguments::current() = {};
    }

    // Advances game time frame by frame.
    void runSeconds(float seconds) {
        // Rounds to the nearest whole frame, so a product that falls just short of a whole number
        // does not lose one: 0.9 s is 54 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i)
            engine.frame(1.f / 60);
    }
    bool countShown() const { return gc->lbCount->gameObject().activeSelf(); }
    // One more attempt, started and ended.
    void finishAttempt() {
        // An attempt can be ended without having been launched, which lets the prompt and
        // achievement tests run many of them without passing any time.
        gc->startNewGame();
        gc->endGame();
    }
    bool rateShown() const { return gc->rateDialog->activeSelf(); }

    Engine engine;
    test::FreshPlayerData player;
    // Set by SetUp and not owned. It dangles once a test destroys the controller, so such a test
    // must not use it, or the helpers above, afterwards.
    GameController* gc = nullptr;
    std::vector<GAMESTATE> changes;
};

TEST_F(GameControllerTest, StateChangeIsRaisedOncePerRealChange) {
    EXPECT_EQ(gc->State(), GAMESTATE::PREGAME_READY);
    changes.clear();

    // Five calls make three changes: the state is already PREGAME_READY here, and the second
    // selectProps() finds PREGAME_PROPS already set.
    gc->setState(GAMESTATE::PREGAME_READY);
    gc->selectProps();
    gc->selectProps();
    gc->readySimulate();
    gc->setState(GAMESTATE::SIMULATING);
    EXPECT_EQ(changes,
              (std::vector{GAMESTATE::PREGAME_PROPS, GAMESTATE::PREGAME_READY, GAMESTATE::SIMULATING}));
}

TEST_F(GameControllerTest, PauseFreezesTimeAndResumeReturnsAtNormalSpeed) {
    gc->setState(GAMESTATE::SIMULATING);
    Time::setTimeScale(0.5f); // slow motion in progress
    gc->pauseGame();
    EXPECT_EQ(gc->State(), GAMESTATE::PAUSE);
    EXPECT_EQ(Time::timeScale(), 0.f);

    gc->resumeGame();
    EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);
    // Resuming sets the speed to 1 and does not bring back the 0.5 from before the pause.
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(GameControllerTest, CountdownShowsEmptyThenThreeTwoOneAndEndsAfterFourSeconds) {
    gc->setState(GAMESTATE::SIMULATING);
    gc->startCountEndGame();
    std::vector<std::pair<float, std::string>> seen;
    // The label is read at 0.5, 1.5, 2.5 and 3.5 s, in the middle of each second, so a frame more
    // or less does not change the text. The 0.6 s further down then passes the four-second end at
    // 4.1 s.
    for (float t : {0.5f, 1.f, 1.f, 1.f}) {
        runSeconds(t);
        ASSERT_TRUE(countShown());
        seen.emplace_back(t, gc->lbCount->text);
    }
    EXPECT_EQ(seen[0].second, "");
    EXPECT_EQ(seen[1].second, "3");
    EXPECT_EQ(seen[2].second, "2");
    EXPECT_EQ(seen[3].second, "1");
    EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);

    runSeconds(0.6f);
    EXPECT_FALSE(countShown());
    EXPECT_EQ(gc->State(), GAMESTATE::POSTGAME);
}

TEST_F(GameControllerTest, CountdownStartsOnceAndStoppingCancelsIt) {
    gc->setState(GAMESTATE::SIMULATING);
    gc->startCountEndGame();
    runSeconds(2.5f);
    gc->startCountEndGame(); // already counting: keeps its place
    // At 2.5 s the count is in its third second. Had the second call started it over, the label
    // would still be empty.
    EXPECT_EQ(gc->lbCount->text, "2");

    gc->stopCountEndgame();
    EXPECT_FALSE(countShown());
    // Together with the 2.5 s before, this is well past four seconds, so a countdown that was only
    // hidden would have ended the attempt.
    runSeconds(3);
    EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);

    gc->startCountEndGame(); // starts again from the empty first second
    runSeconds(0.5f);
    EXPECT_EQ(gc->lbCount->text, "");
    // 0.5 + 3.6 is 4.1 s from the new start, just past the end.
    runSeconds(3.6f);
    EXPECT_EQ(gc->State(), GAMESTATE::POSTGAME);
}

TEST_F(GameControllerTest, CountdownWaitsInGameTime) {
    gc->setState(GAMESTATE::SIMULATING);
    gc->startCountEndGame();
    gc->pauseGame();
    // Frames go on while the game is paused, but at time scale 0 they add no game time; the full
    // four seconds are still to come after the resume.
    runSeconds(6);
    EXPECT_EQ(gc->State(), GAMESTATE::PAUSE);
    EXPECT_EQ(gc->lbCount->text, "");
    gc->resumeGame();
    runSeconds(4.2f);
    EXPECT_EQ(gc->State(), GAMESTATE::POSTGAME);
}

TEST_F(GameControllerTest, TheTimeLimitArrivingDuringTheCountdownEndsTheAttemptOnce) {
    gc->setState(GAMESTATE::SIMULATING);
    gc->startCountEndGame();
    runSeconds(2);
    changes.clear();
    gc->endGame(); // 90 seconds after the launch, with the countdown still running
    gc->endGame();
    // The countdown would have run out at 4 s and this reaches 5 s, so a second end of the attempt
    // would show up in the list of changes.
    runSeconds(3);
    EXPECT_EQ(changes, std::vector{GAMESTATE::POSTGAME});
    EXPECT_FALSE(countShown());
    EXPECT_EQ(Prefs::getString("A:0"), "1:0") << "one attempt played";
    EXPECT_EQ(gc->playCount, 1) << "one attempt toward the rate prompt";

    finishAttempt(); // the next attempt ends again
    EXPECT_EQ(Prefs::getString("A:0"), "2:0");
}

TEST_F(GameControllerTest, RatePromptComesEveryFifthFinishedAttempt) {
    std::vector<int> shownAt;
    for (int attempt = 1; attempt <= 11; ++attempt) {
        finishAttempt();
        if (rateShown()) shownAt.push_back(attempt);
        // Called after every attempt, whether or not the dialog is up, and it must not disturb the
        // count: the prompt still comes at 5 and 10.
        gc->RateLater();
    }
    EXPECT_EQ(shownAt, (std::vector{5, 10}));
    EXPECT_EQ(gc->RateTheGame(), 0);

    gc->NeverRate();
    // Ten more attempts would include a fifth one at whatever point the count stands now.
    for (int attempt = 0; attempt < 10; ++attempt)
        finishAttempt();
    EXPECT_FALSE(rateShown());
    EXPECT_EQ(Prefs::getInt("RateTheGame"), 1);
}

TEST_F(GameControllerTest, RateTypeChoosesTheTextAndOnlyTypeOnePaysCoins) {
    struct Case {
        int rateType;
        const char* text;
        int coins;
    };
    // Types 1 and 2 show the same text, but only type 1 pays the coins it names.
    for (Case c : {Case{0, "Like our game? Please let us know", 0},
                   Case{1, "Having fun?\nRate us for 20000 coins", 20000},
                   Case{2, "Having fun?\nRate us for 20000 coins", 0}}) {
        SCOPED_TRACE(c.rateType);
        AnalyticsManager::setRateType(c.rateType);
        // RateNow() of the round before left the setting at 1, which would keep the prompt away.
        // The coins go back to 0 so that the balance afterwards is the reward alone.
        GameController::setRateTheGame(0);
        PlayerPersistentData::instance()->setCoin(0);
        // Five attempts are exactly one interval of the prompt, so each round ends on the attempt
        // that shows it.
        for (int attempt = 0; attempt < 5; ++attempt)
            finishAttempt();
        ASSERT_TRUE(rateShown());
        EXPECT_EQ(gc->rateText->text, c.text);

        gc->RateNow();
        EXPECT_FALSE(rateShown());
        EXPECT_EQ(GameController::RateTheGame(), 1);
        EXPECT_EQ(PlayerPersistentData::instance()->Coin(), c.coins);
    }
}

TEST_F(GameControllerTest, AchievementsAreReportedInNormalModeOnly) {
    gc->setState(GAMESTATE::SIMULATING);
    gc->score.addScore(1234, SCORE_TYPE::DAMAGE);
    gc->endGame();
    EXPECT_EQ(Prefs::getString("A:0"), "1:0");
    // The attempt's score, 1234, goes to kind 1, while the count of attempts goes to kind 0.
    EXPECT_EQ(Prefs::getString("A:1"), "1234:0");
    EXPECT_EQ(Prefs::getString("A:4"), "0:0"); // no doll, no air time
    EXPECT_EQ(Prefs::getString("A:6"), "0:0");

    // The editor attempt is finished just as the normal one was, yet both stored values must stay
    // as they were.
    GameData::gameMode = GameMode::EDITOR;
    finishAttempt();
    EXPECT_EQ(Prefs::getString("A:0"), "1:0");
    EXPECT_EQ(Prefs::getString("A:1"), "1234:0");
}

TEST_F(GameControllerTest, GetDollTakesTheFirstLiveRecordOfTheCurrentMap) {
    auto record = [](int id, bool deleted, ObjectDoll doll, Vector3 pos) {
        LevelEditor level;
        level.id = id;
        level.isDelete = deleted;
        level.doll = doll;
        level.posDoll = pos;
        return level;
    };
    // Three records share id 3. The first is marked deleted and is passed over, the second gives
    // Doll4 at (1, 2, 0), and the third is live as well but comes too late.
    GameDataEditorMode::WriteLevelEditorData({record(3, true, ObjectDoll::Doll2, {9, 9, 0}),
                                              record(3, false, ObjectDoll::Doll4, {1, 2, 0}),
                                              record(3, false, ObjectDoll::Doll5, {7, 7, 0})});
    GameDataEditorMode::id_level_current = 3;
    EXPECT_EQ(gc->GetDoll(), 4);
    EXPECT_EQ(gc->posDoll, Vector3(1, 2, 0));

    // No record has id 8: the doll falls back to 0, and posDoll is left at the last position
    // found, not cleared.
    GameDataEditorMode::id_level_current = 8;
    EXPECT_EQ(gc->GetDoll(), 0);
    EXPECT_EQ(gc->posDoll, Vector3(1, 2, 0));
}

TEST_F(GameControllerTest, TheStateDumpCarriesTheAttempt) {
    gc->setState(GAMESTATE::SIMULATING);
    gc->score.addScore(50, SCORE_TYPE::AIR);
    Json dump = StateDump::collect();
    EXPECT_EQ(StateDump::lookup(dump, "game.state"), "SIMULATING");
    EXPECT_EQ(dump["state"], "SIMULATING");
    EXPECT_EQ(dump["gameMode"], "NORMAL");
    EXPECT_EQ(dump["lastDollID"], 0);
    // -1 means that no vehicle or kit is chosen, since 0 is a valid id for both.
    EXPECT_EQ(dump["lastVehicleID"], -1);
    EXPECT_EQ(dump["lastKitID"], -1);
    EXPECT_TRUE(dump["kit"].is_null());
    EXPECT_EQ(dump["rateDialogVisible"], false);
    EXPECT_EQ(StateDump::lookup(dump, "score.total"), 50);

    // The controller's entries must leave the dump together with it. The frame in between lets the
    // destruction take effect.
    GameObject::destroy(gc->gameObject());
    engine.frame(1.f / 60);
    EXPECT_FALSE(StateDump::collect().contains("lastDollID"));
}

TEST_F(GameControllerTest, LaunchChoicesServeOnlyTheFirstDirectlyStartedScene) {
    Resources::add("Test/Level4", {{"name", "L4"}, {"components", {{{"type", "Level"}, {"levelID", 4}}}}});
    Resources::add("Test/Level7", {{"name", "L7"}, {"components", {{{"type", "Level"}, {"levelID", 7}}}}});
    // The level list is changed through the old controller, which is then destroyed; from here on
    // gc is no longer usable and the test works with the controllers it makes itself.
    gc->gFData->levelList = {{"Test/Level4"}, {"Test/Level7"}};
    GameObject::destroy(gc->gameObject());
    engine.frame(1.f / 60);

    // As the checks below read them back: level 7, doll 2, vehicle 0 and kit 1, for the "gameplay"
    // scene.
    LaunchArguments::current() = {"gameplay", 7, 2, 0, 1};
    auto makeController = [this] {
        GameController& c = GameObject::create("GameController").addComponent<GameController>();
        // The frame runs the new controller's start, where the launch choices are taken up.
        engine.frame(1.f / 60);
        return &c;
    };
    GameController* first = makeController();
    EXPECT_EQ(first->lastDollID, 2);
    EXPECT_EQ(first->lastVehicleID, 0);
    EXPECT_EQ(first->lastKitID, 1);
    ASSERT_TRUE(first->currentLevel);
    EXPECT_EQ(first->currentLevel->levelID, 7);
    GameObject::destroy(first->gameObject());
    engine.frame(1.f / 60);

    // The test does not clear the launch arguments in between, so the defaults found here show
    // that the first controller's start used them up.
    GameController* second = makeController();
    EXPECT_EQ(second->lastDollID, 0);
    EXPECT_EQ(second->lastVehicleID, -1);
    EXPECT_EQ(second->lastKitID, -1);
}

TEST_F(GameControllerTest, GetPrefabTakesTheFirstTemplateWithTheId) {
    Resources::add("Test/PropA", item("Prop", 3));
    Resources::add("Test/PropB", item("Prop", 3));
    std::vector<TemplateRef> pool{{"Test/Prop1"}, {"Test/PropA"}, {"Test/PropB"}};
    // PropA and PropB both have id 3, and the order of the pool decides. An id nobody has and an
    // empty pool both give null.
    EXPECT_EQ(GameController::getPrefab(pool, 3), Resources::load("Test/PropA"));
    EXPECT_EQ(GameController::getPrefab(pool, 1), Resources::load("Test/Prop1"));
    EXPECT_EQ(GameController::getPrefab(pool, -1), nullptr);
    EXPECT_EQ(GameController::getPrefab({}, 0), nullptr);
}

TEST_F(GameControllerTest, PlacePropPutsACopyOnThePlacerOrEmptiesIt) {
    PropPlacer& placer = GameObject::create("Placer").addComponent<PropPlacer>();
    gc->placeProp(1, placer);
    ASSERT_TRUE(placer.currentProp);
    EXPECT_EQ(placer.currentProp->id, 1);

    // An unknown id takes away the prop placed before instead of leaving it there.
    gc->placeProp(42, placer);
    EXPECT_FALSE(placer.currentProp);
}

// A level with its two spawn points, a doll whose hip floats without gravity (so a test sets its speed),
// and a vehicle.
class GameControllerDollTest : public GameControllerTest {
protected:
    // The "ref" values name children of the same template. The two spawn points differ in both x
    // and y, so a doll's position tells which of them was used.
    void addContent(Json& flow) override {
        Resources::add("Test/Level", {{"name", "Level"},
                                      {"components",
                                       {{{"type", "Level"},
                                         {"noVehicleSpawn", {{"ref", "Start"}}},
                                         {"vehicleSpawn", {{"ref", "Ride"}}}}}},
                                      {"children",
                                       {{{"name", "Start"}, {"position", {-5, 1, 0}}},
                                        {{"name", "Ride"}, {"position", {-8, 2, 0}}}}}});
        Resources::add(
            "Test/Doll",
            {{"name", "Doll"},
             {"components", {{{"type", "Doll"}, {"id", 0}, {"pushStart", {{"ref", "PushStart"}}}}}},
             {"children",
              {{{"name", "PushStart"}},
               {{"name", "Hip"},
                {"components",
                 {{{"type", "Rigidbody"}, {"useGravity", false}, {"drag", 0}, {"angularDrag", 0}},
                  {{"type", "CircleCollider"}, {"radius", 0.3}}}}}}}});
        Resources::add(
            "Test/Bicycle",
            {{"name", "Bicycle"}, {"components", {{{"type", "Vehicle"}, {"id", 0}, {"prefix", "Bicycle"}}}}});
        // The ids follow the order of the names: Missile is 0 and Bomb is 1. Each has a single
        // use, and both hang on the part named Hip.
        int kitId = 0;
        for (const char* kit : {"Missile", "Bomb"})
            Resources::add(std::string("Test/") + kit,
                           {{"name", kit},
                            {"components",
                             {{{"type", "Rigidbody"}, {"useGravity", false}},
                              {{"type", "CircleCollider"}, {"radius", 0.1}},
                              {{"type", kit}, {"id", kitId++}, {"partToAttach", "Hip"}, {"useCount", 1}}}}});
        flow["kitPoolPrefab"] = {"Test/Missile", "Test/Bomb"};
        flow["levelPrefab"] = "Test/Level";
        flow["dollPoolPrefab"] = {"Test/Doll"};
        flow["vehiclePoolPrefab"] = {"Test/Bicycle"};
    }

    // Looked up on every call, because resets and createDoll() replace the doll; a reference kept
    // across one of them would point to the old one.
    Doll& doll() { return *gc->currentDoll; }
    // With neither gravity nor drag on the hip, the speed set here lasts until a test sets
    // another.
    void setHipSpeed(float speed) { doll().hip->rigidbody->setVelocity({speed, 0, 0}); }
    bool pushMarkerShown() { return doll().pushStart->activeSelf(); }
};

TEST_F(GameControllerDollTest, AFreshSceneStartsOnFootAndVehiclesMoveTheDoll) {
    ASSERT_TRUE(gc->currentDoll);
    EXPECT_EQ(gc->currentDoll->gameObject().name(), "Doll");
    EXPECT_EQ(gc->lastDollID, 0);
    EXPECT_EQ(gc->lastVehicleID, -1);
    EXPECT_EQ(gc->lastKitID, -1);
    EXPECT_FALSE(gc->currentVehicle);
    EXPECT_EQ(doll().transform().position(), Vector3(-5, 1, 0));
    EXPECT_TRUE(pushMarkerShown());
    EXPECT_EQ(doll().savedPrefix, "NoVehicle");

    // With a vehicle the doll moves to the "Ride" point, loses its push marker and takes the
    // vehicle's prefix for its poses; -1 below undoes all three.
    gc->createVehicle(0);
    ASSERT_TRUE(gc->currentVehicle);
    EXPECT_EQ(gc->currentVehicle->gameObject().name(), "Vehicle");
    EXPECT_EQ(gc->currentVehicle->transform().position(), Vector3(-8, 2, 0));
    EXPECT_EQ(doll().transform().position(), Vector3(-8, 2, 0));
    EXPECT_FALSE(pushMarkerShown());
    EXPECT_EQ(doll().savedPrefix, "Bicycle");

    gc->createVehicle(-1);
    EXPECT_EQ(doll().transform().position(), Vector3(-5, 1, 0));
    EXPECT_TRUE(pushMarkerShown());
    EXPECT_EQ(doll().savedPrefix, "NoVehicle");
}

TEST_F(GameControllerDollTest, AResetKeepsThePoseUnlessTheVehicleChanges) {
    doll().currentPose = 2;
    gc->resetSimulate();
    engine.frame(1.f / 60);
    EXPECT_EQ(doll().currentPose, 2);
    EXPECT_EQ(doll().savedPrefix, "NoVehicle");

    gc->createVehicle(0);
    doll().currentPose = 1;
    gc->resetSimulate(); // same vehicle: the new doll keeps set and pose
    engine.frame(1.f / 60);
    EXPECT_EQ(doll().savedPrefix, "Bicycle");
    EXPECT_EQ(doll().currentPose, 1);

    gc->createVehicle(-1); // "none" after a vehicle starts the pose set over
    EXPECT_EQ(gc->lastSelectedPose, 0);
    EXPECT_EQ(doll().currentPose, 0);
}

TEST_F(GameControllerDollTest, EditorModePlaysThePlayersMapWithItsDollAndStart) {
    Resources::add("Item/Item7", {{"name", "Block"}});
    LevelEditor record;
    record.id = 5;
    record.posDoll = {3, 4, 0};
    // The record with the doll and its start and the list of blocks are stored by separate calls;
    // both belong to map 5.
    GameDataEditorMode::WriteLevelEditorData({record});
    ObjectMapInfo block;
    block.idObject = 1;
    block.idClassified = 7;
    block.isExist = true;
    block.scaleObject = {1, 1, 1};
    GameDataEditorMode::WriteLevelEditorMapData({block}, 5);
    GameObject& builder = GameObject::create("PrefabMap");
    gc->prefabMap = &builder.addComponent<PrefabMap>();
    gc->prefabMap->level = &GameObject::create("MapLevel", &builder.transform()).addComponent<Level>();
    // Map and mode are switched only now, after SetUp has opened a normal attempt, so the reset
    // below is the step from normal play into the editor's map.
    GameDataEditorMode::id_level_current = 5;
    GameData::gameMode = GameMode::EDITOR;

    // Held as a Ref, which tells after the reset whether the level still exists.
    Ref<Level> normalLevel = gc->currentLevel;
    gc->resetSimulate();
    engine.frame(1.f / 60);
    EXPECT_TRUE(normalLevel); // only normal mode destroys its level on a reset
    EXPECT_EQ(gc->currentLevel, gc->prefabMap->level);
    EXPECT_EQ(gc->prefabMap->maps.size(), 1u);
    EXPECT_EQ(doll().transform().position(), Vector3(3, 4, 0));
    EXPECT_TRUE(pushMarkerShown());

    gc->createVehicle(0);
    // In editor mode the vehicle also starts at the record's posDoll, not at a spawn point of the
    // level.
    EXPECT_EQ(gc->currentVehicle->transform().position(), Vector3(3, 4, 0));
    EXPECT_FALSE(pushMarkerShown());
}

TEST_F(GameControllerDollTest, ADollAtRestEndsTheAttemptFourSecondsAfterItsFirstSecond) {
    gc->startSimulate(0);
    EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);
    setHipSpeed(0);
    // The countdown begins after the first second and lasts four, so it ends at about 5 s. The
    // checks fall at 0.9 s, 4.8 s and 5.2 s, on either side of both limits.
    runSeconds(0.9f);
    EXPECT_FALSE(countShown()); // the first second never counts
    runSeconds(3.9f);
    EXPECT_TRUE(countShown());
    EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);
    runSeconds(0.4f);
    EXPECT_EQ(gc->State(), GAMESTATE::POSTGAME);
}

TEST_F(GameControllerDollTest, AFastHipCancelsTheCountdownAndNinetySecondsEndTheAttempt) {
    gc->startSimulate(0);
    setHipSpeed(0);
    // At 3 s the countdown has run for about two of its four seconds, so it can still be
    // cancelled.
    runSeconds(3);
    EXPECT_TRUE(countShown());
    setHipSpeed(7); // 7 is not at rest
    runSeconds(0.1f);
    EXPECT_FALSE(countShown());

    // The fast hip keeps the countdown away from here on. This brings the attempt to 88.1 s, and
    // the next step to 90.6 s, past the limit of 90.
    runSeconds(85);
    EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);
    EXPECT_FALSE(countShown());
    runSeconds(2.5f);
    EXPECT_EQ(gc->State(), GAMESTATE::POSTGAME);
    EXPECT_FALSE(countShown());
}

TEST_F(GameControllerDollTest, AchievementsRoundAirTimeHalfToEvenAndCutFlips) {
    struct Case {
        float airTime, flips;
        const char *air, *flip;
    };
    // Air time on a half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0.
    // Flips lose their fraction, so 2.9 gives 2.
    for (Case c :
         {Case{2.5f, 2.9f, "2:0", "2:0"}, Case{3.5f, 0.5f, "4:0", "0:0"}, Case{0.5f, 1.f, "0:0", "1:0"}}) {
        SCOPED_TRACE(c.airTime);
        // Cleared for each case, so that the stored number comes from this attempt alone.
        Prefs::setString("A:4", "0:0");
        Prefs::setString("A:5", "0:0");
        gc->startNewGame();
        doll().TotalAirTime = c.airTime;
        doll().TotalFlipCount = c.flips;
        gc->endGame();
        EXPECT_EQ(Prefs::getString("A:4"), c.air);
        EXPECT_EQ(Prefs::getString("A:5"), c.flip);
    }
    gc->startNewGame();
    // The lists are reported by their length: two broken parts give 2 and one torn part gives 1.
    doll().listBreakPart = {"Head", "Chest"};
    doll().listTearedPart = {"LeftArm"};
    gc->endGame();
    EXPECT_EQ(Prefs::getString("A:2"), "2:0");
    EXPECT_EQ(Prefs::getString("A:3"), "1:0");
}

TEST_F(GameControllerDollTest, AKitMovesToANewDollAndIsUsedOnlyInFlightAtMostItsUseCount) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id == 0 ? "missile" : "bomb");
        gc->createKit(id);
        Ref<Kit> kit = gc->currentKit;
        ASSERT_TRUE(kit);
        gc->createDoll(0); // another doll chosen from the list
        engine.frame(1.f / 60);
        ASSERT_TRUE(kit) << "the kit outlives the doll it hung on";
        // The new doll has a new hip, so the kit must have been hung on it and not just kept
        // alive.
        ASSERT_EQ(kit->transform().parent(), &doll().hip->transform());

        gc->UseKit(); // R before the launch
        EXPECT_EQ(kit->useCount, 1);

        gc->startSimulate(0);
        gc->UseKit();
        // The only use is already spent, so this call must change nothing.
        gc->UseKit();
        // A used kit may already be gone, so the reference is tested before its count is read.
        EXPECT_TRUE(!kit || kit->useCount == 0) << "used once, never below zero";
        runSeconds(0.5f);
        // Ends the simulation, so that the next kit is again created and tried before a launch.
        gc->resetSimulate();
        engine.frame(1.f / 60);
    }
}

} // namespace
