/*
 * Checks levels in two ways: small ones built from JSON in memory, and the shipped ones loaded
 * through the level list. The LevelTest fixture wires an inactive controller to an inactive flow
 * object holding a single prop, id 7, and makeLevel sets each level it creates as the controller's
 * current one. Tests then place props, reset the level or click on the canvas and look at what is
 * left in the scene. Destroyed objects are checked after an engine frame, through a Ref that has
 * become empty by then.
 */
#include "game/core/Level.h"

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/core/GameController.h"
#include "game/core/IngameCamera.h"
#include "game/core/IngameRaycastProp.h"
#include "game/core/Prop.h"
#include "game/core/PropPlacer.h"
#include "game/core/RandomHexagon.h"
#include "game/progress/GameFlowData.h"
#include "game/ragdoll/Ground.h"
#include "platform/TempDir.h"
#include "support/Frame.h"

#include <gtest/gtest.h>
#include <set>

namespace sd {

// A hazard stand-in: counts its re-arming, or is removed by the reset like a stray projectile.
struct LevelTestHazard : Component {
    // Raised by the reset action registered below, so a value of 1 shows that one reset reached
    // this component exactly once.
    int resets = 0;
    static void reflect(Fields<LevelTestHazard>&) {}
};
struct LevelTestProjectile : Component {
    static void reflect(Fields<LevelTestProjectile>&) {}
};
SD_COMPONENT(LevelTestHazard);
SD_COMPONENT(LevelTestProjectile);

namespace {

// Ground sprites are compared with this exactly, so it has to be the very colour that the level
// paints them.
const Color darkGrey{75 / 255.f, 76 / 255.f, 78 / 255.f, 1};

// Runs during static initialisation, so both actions are in place before the first test. The &&
// evaluates the second call only if the first returns true. Actions are looked up by component
// type name, so the strings must match the struct names.
[[maybe_unused]] const bool registered =
    Level::setResetAction("LevelTestHazard",
                          [](Component& c) { static_cast<LevelTestHazard&>(c).resets++; }) &&
    Level::setResetAction("LevelTestProjectile", [](Component& c) { GameObject::destroy(c.gameObject()); });

// The trigger circle of radius 1 is what a click has to hit in the touch test; the sprite is the
// marker that is hidden while a prop stands on the placer.
Json placerNode(const char* name, float x, float y) {
    return {{"name", name},
            {"position", {x, y, 0}},
            {"layer", 9},
            {"components",
             {{{"type", "PropPlacer"}},
              {{"type", "SpriteRenderer"}},
              {{"type", "CircleCollider"}, {"radius", 1}, {"isTrigger", true}}}}};
}

// The ground starts red so that greying it is a visible change, while the sign has its own colour
// to show that other sprites are left alone. Both spawn fields point at the same Spawn node. The
// random placement test relies on the bounds given here, x from -10 to 10 and y from 2 to 6.
Json levelNode(Json placers) {
    Json children = {{{"name", "Ground"},
                      {"components",
                       {{{"type", "SpriteRenderer"}, {"color", "#FF0000"}},
                        {{"type", "BoxCollider"}},
                        {{"type", "Ground"}}}}},
                     {{"name", "Sign"}, {"components", {{{"type", "SpriteRenderer"}, {"color", "#FFC107"}}}}},
                     {{"name", "Spawn"}, {"position", {-5, 1, 0}}}};
    // Placers are appended in the order given, which is why tests can count on placers[0] being
    // PlacerA.
    for (Json& p : placers)
        children.push_back(p);
    return {{"name", "Level"},
            {"components",
             {{{"type", "Level"},
               {"levelID", 4},
               {"noVehicleSpawn", {{"ref", "Spawn"}}},
               {"vehicleSpawn", {{"ref", "Spawn"}}},
               {"xBound", {-10, 10}},
               {"yBound", {2, 6}}}}},
            {"children", children}};
}

class LevelTest : public ::testing::Test {
protected:
    // Declaration order matters: the engine must exist before flow and controller create objects,
    // and controller stores a reference to flow. These initialisers run before SetUp, so the
    // preferences are not open yet while they work.
    test::TempDir tmp;
    Engine engine;
    GameFlowData& flow = makeFlow();
    GameController& controller = makeController();

    void SetUp() override { ASSERT_TRUE(Prefs::open(tmp / "prefs.db")); }
    // Runs before the members are destroyed, so the static instance lets go of the controller
    // while the engine still exists, and the preferences file is closed before its temporary
    // directory goes.
    void TearDown() override {
        GameController::instance.reset();
        Prefs::close();
    }

    // Inactive holders: only the fields and operations under test are used, not their scene start-up.
    GameFlowData& makeFlow() {
        // The Ammo child lets a test tell a fresh copy from a used one: destroy it, reset, and see
        // whether it is back.
        Resources::add("Test/Turret", {{"name", "Turret"},
                                       {"components", {{{"type", "Prop"}, {"id", 7}}}},
                                       {"children", {{{"name", "Ammo"}}}}});
        GameObject& o = GameObject::create("Flow");
        o.setActive(false);
        GameFlowData& f = o.addComponent<GameFlowData>();
        f.propPoolPrefab = {TemplateRef{"Test/Turret"}};
        return f;
    }
    GameController& makeController() {
        GameObject& o = GameObject::create("Controller");
        o.setActive(false);
        GameController& c = o.addComponent<GameController>();
        c.gFData = Ref<GameFlowData>(flow);
        GameController::instance = Ref<GameController>(c);
        return c;
    }
    // Registers the template, instantiates it and makes the result the current level. A test that
    // needs a second level passes another path, so that the two templates do not share a name.
    Level& makeLevel(Json placers, const char* path = "Test/Level") {
        Level& level =
            *instantiate(Resources::add(path, levelNode(std::move(placers))))->getComponent<Level>();
        controller.currentLevel = Ref<Level>(level);
        return level;
    }
    Level& twoPlacerLevel() { return makeLevel({placerNode("PlacerA", 2, 1), placerNode("PlacerB", 8, 3)}); }
};

TEST_F(LevelTest, CreationGathersHiddenPlacersAndGreysTheGround) {
    Level& level = makeLevel({placerNode("PlacerA", 2, 1), placerNode("PlacerB", 8, 3)});
    ASSERT_EQ(level.placers.size(), 2u);
    EXPECT_TRUE(level.hasPlacers());
    EXPECT_EQ(level.placers[0]->gameObject().name(), "PlacerA");
    // Hidden placers are still gathered in the list, so showPropPlacers can reach them although
    // their objects are inactive.
    for (auto& placer : level.placers)
        EXPECT_FALSE(placer->gameObject().activeSelf());
    Transform& root = level.transform();
    EXPECT_EQ(root.find("Ground")->gameObject().getComponent<SpriteRenderer>()->color(), darkGrey);
    EXPECT_EQ(root.find("Sign")->gameObject().getComponent<SpriteRenderer>()->color(), Color::hex(0xFFC107));
    EXPECT_EQ(level.noVehicleSpawn->transform().position(), (Vector3{-5, 1, 0}));

    level.showPropPlacers();
    EXPECT_TRUE(level.placers[1]->gameObject().activeSelf());
    level.hidePropPlacers();
    EXPECT_FALSE(level.placers[1]->gameObject().activeSelf());
}

TEST_F(LevelTest, ALevelWithoutPlacersHasNone) { EXPECT_FALSE(makeLevel(Json::array()).hasPlacers()); }

TEST_F(LevelTest, PlacingMovesThePropOntoThePlacerAndNoneEmptiesIt) {
    Level& level = twoPlacerLevel();
    PropPlacer& placer = *level.placers[1];
    controller.placeProp(7, placer);
    ASSERT_TRUE(placer.currentProp);
    // Kept as a Ref because it has to outlive the prop: it turns empty once the object is
    // destroyed, where a plain reference would dangle.
    Ref<GameObject> first(placer.currentProp->gameObject());
    EXPECT_EQ(first->transform().position(), (Vector3{8, 3, 0}));
    const SpriteRenderer& marker = *placer.getComponent<SpriteRenderer>();
    EXPECT_FALSE(marker.enabled()) << "the marker does not cover the prop";

    controller.placeProp(-1, placer); // the "none" entry
    EXPECT_FALSE(placer.currentProp);
    EXPECT_TRUE(marker.enabled()) << "an empty placer shows its marker";
    // The placer forgets its prop at once, but the old object is expected to be gone only after a
    // frame.
    engine.frame(frame);
    EXPECT_FALSE(first);
}

TEST_F(LevelTest, AResetRebuildsFiredPropsAndLeavesEmptyPlacersEmpty) {
    Level& level = twoPlacerLevel();
    PropPlacer& used = *level.placers[0];
    // Gives the placers their controller by hand before the reset, which has to put prop 7 back on
    // the used one.
    for (auto& placer : level.placers)
        placer->gameController = Ref<GameController>(controller);
    controller.placeProp(7, used);
    // The attempt fires the prop: its ammunition is gone and it was knocked away.
    Ref<Prop> fired = used.currentProp;
    GameObject::destroy(fired->transform().find("Ammo")->gameObject());
    // Far from the placer at (2, 1), so finding the prop there afterwards means it was rebuilt at
    // its place and not just refilled.
    fired->transform().setPosition({40, 40, 0});
    engine.frame(frame);

    level.ResetLevel();
    engine.frame(frame);
    EXPECT_FALSE(fired);
    ASSERT_TRUE(used.currentProp);
    EXPECT_EQ(used.currentProp->id, 7);
    EXPECT_NE(used.currentProp->transform().find("Ammo"), nullptr);
    EXPECT_EQ(used.currentProp->transform().position(), (Vector3{2, 1, 0}));
    EXPECT_FALSE(level.placers[1]->currentProp);
}

// Puts one hazard and one projectile inside the level's tree and one of each outside it. A reset
// limited to the level's children would leave the shower at 0 and the stray arrow alive.
TEST_F(LevelTest, AResetReArmsAndClearsHazardsOfTheWholeScene) {
    Level& level = twoPlacerLevel();
    GameObject& inside = GameObject::create("Turret", &level.transform());
    LevelTestHazard& turret = inside.addComponent<LevelTestHazard>();
    GameObject& outside = GameObject::create("Shower");
    LevelTestHazard& shower = outside.addComponent<LevelTestHazard>();
    Ref<GameObject> arrowInLevel(GameObject::create("Arrow", &level.transform()));
    arrowInLevel->addComponent<LevelTestProjectile>();
    Ref<GameObject> strayArrow(GameObject::create("Arrow"));
    strayArrow->addComponent<LevelTestProjectile>();

    level.ResetLevel();
    engine.frame(frame);
    EXPECT_EQ(turret.resets, 1);
    EXPECT_EQ(shower.resets, 1);
    EXPECT_FALSE(arrowInLevel);
    EXPECT_FALSE(strayArrow);
}

TEST_F(LevelTest, AResetNotesWhetherTheMissionRewardIsOwned) {
    Level& level = twoPlacerLevel();
    level.specialUnlock.unlockType = SHOP_TYPE::COIN; // coin rewards are never owned
    // Set to the wrong answer first, so that false afterwards can only come from the reset.
    level.specialUnlock.doneFromStart = true;
    level.ResetLevel();
    EXPECT_FALSE(level.specialUnlock.doneFromStart);
}

TEST_F(LevelTest, TheCameraListHoldsOnlyTheNewLevelsPlacers) {
    IngameCamera& ic = GameObject::create("Camera").addComponent<IngameCamera>();
    Level& old = twoPlacerLevel();
    old.exportPropPlacers(ic);
    GameObject::destroy(old.gameObject());
    engine.frame(frame);
    Level& next = makeLevel({placerNode("Only", 0, 0)}, "Test/Level2");
    next.exportPropPlacers(ic);
    // The old level had two placers and the new one has one, so a list that was merely added to
    // would hold three entries.
    ASSERT_EQ(ic.loadedPropPlacers.size(), 1u);
    EXPECT_EQ(ic.loadedPropPlacers[0].get(), next.placers[0].get());
}

TEST_F(LevelTest, DecorativePiecesMoveEveryTimeAndStayInTheLevelBounds) {
    // Supplies the current level whose bounds the pieces are checked against; the level itself is
    // not used by name.
    makeLevel(Json::array());
    GameObject& group = GameObject::create("Hexagons");
    group.addComponent<RandomHexagon>();
    for (int i = 0; i < 12; ++i)
        GameObject::create("Piece", &group.transform());
    Vector3 before = group.transform().child(0).localPosition();
    for (int attempt = 0; attempt < 3; ++attempt) {
        group.getComponent<RandomHexagon>()->Reposition();
        for (Transform* piece : group.transform().children()) {
            Vector3 p = piece->localPosition();
            EXPECT_GE(p.x, -10);
            EXPECT_LE(p.x, 10);
            EXPECT_GE(p.y, 2);
            EXPECT_LE(p.y, 6);
            EXPECT_EQ(p.z, 0);
            float angle = piece->localEulerAngles().z;
            EXPECT_GE(angle, 0);
            EXPECT_LE(angle, 360);
        }
        Vector3 now = group.transform().child(0).localPosition();
        // Compares the first piece with its place after the previous attempt, not just with the
        // start, so a Reposition that works only once fails here.
        EXPECT_NE(now, before);
        before = now;
    }
}

TEST_F(LevelTest, ATouchChoosesThePlacerUnderIt) {
    Level& level = twoPlacerLevel();
    level.showPropPlacers();
    GameObject& cameraObject = GameObject::create("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    // This is half the view's height in world units: 5.4 units cover 540 pixels, half of a 1080
    // pixel canvas.
    cameraObject.addComponent<Camera>().orthographicSize = 5.4f; // 100 canvas pixels per unit
    cameraObject.addComponent<IngameRaycastProp>();
    std::vector<std::string> chosen;
    // The handler is shared by all placers and captures the local list by reference, so it must be
    // cleared before this test returns.
    PropPlacer::chooseHandler() = [&](PropPlacer& p) { chosen.push_back(p.gameObject().name()); };
    engine.frame(frame);

    // Press and release each get their own beginFrame and engine frame; injected together, the
    // press could be over before a component has seen it.
    auto clickAt = [&](Vector2 canvas) {
        Input::injectMouseButton(0, true, canvas);
        Input::beginFrame();
        engine.frame(frame);
        Input::injectMouseButton(0, false, canvas);
        Input::beginFrame();
        engine.frame(frame);
    };
    // Canvas y grows downwards: 800 pixels right of the centre is x 8, and 300 above it is y 3.
    // The second click lands at (-5, 0), away from both placers.
    clickAt({960 + 800, 540 - 300}); // world (8, 3): PlacerB
    clickAt({960 - 500, 540});       // nothing there
    PropPlacer::chooseHandler() = nullptr;
    Input::reset();
    EXPECT_EQ(chosen, std::vector<std::string>{"PlacerB"});
}

// The shipped pack: every level in the list is playable, ids follow the price order from a free level 0,
// and each unlock mission rewards something that exists and that no other mission gives.
TEST(LevelContent, EveryLevelIsPlayableAndRewardsSomethingOfItsOwn) {
    test::TempDir tmp;
    Engine engine;
    ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
    GameObject* flowObject = instantiate("Progress/GameFlowData");
    ASSERT_NE(flowObject, nullptr);
    const GameFlowData& flow = *flowObject->getComponent<GameFlowData>();
    ASSERT_GE(flow.levelList.size(), 20u);
    // The default case below uses the reward's SHOP_TYPE as an index here, so the order must
    // follow that enum's numbers. COIN and LEVEL are handled before it and have no entry.
    const std::vector<TemplateRef>* pools[] = {&flow.dollPoolPrefab, &flow.vehiclePoolPrefab,
                                               &flow.kitPoolPrefab, &flow.propPoolPrefab};
    std::set<std::pair<SHOP_TYPE, int>> rewards;
    // Starting at -1 lets a price of 0 pass for the first level. The comparison is strict, so two
    // levels at the same price fail too.
    int lastPrice = -1;
    for (int n = 0; n < int(flow.levelList.size()); ++n) {
        const std::string path = flow.levelList[std::size_t(n)].path;
        GameObject* made = instantiate(path);
        ASSERT_NE(made, nullptr) << path;
        Level& level = *made->getComponent<Level>();
        EXPECT_EQ(level.levelID, n) << path;
        EXPECT_GT(level.price, lastPrice) << path;
        lastPrice = level.price;
        EXPECT_GE(level.placers.size(), 2u) << path;
        EXPECT_LE(level.placers.size(), 5u) << path;
        EXPECT_TRUE(level.noVehicleSpawn && level.vehicleSpawn) << path;
        EXPECT_LT(level.xBound.x, level.xBound.y) << path;
        EXPECT_LT(level.yBound.x, level.yBound.y) << path;
        EXPECT_FALSE(level.levelName.empty()) << path;

        const UnlockMission& mission = level.specialUnlock;
        EXPECT_GT(mission.amount, 0) << path;
        // The insert reports false for a pair already in the set. Coin rewards take part as well,
        // so two coin missions with equal unlockSID clash.
        EXPECT_TRUE(rewards.insert({mission.unlockType, mission.unlockSID}).second)
            << path << ": another mission gives the same reward";
        switch (mission.unlockType) {
        case SHOP_TYPE::COIN:
            EXPECT_GT(mission.unlockSID, 0) << path;
            break;
        case SHOP_TYPE::LEVEL:
            // The reward must lie strictly ahead: with 20 levels, level 5 may unlock 6 to 19, but
            // neither itself nor an earlier one.
            EXPECT_TRUE(mission.unlockSID > n && mission.unlockSID < int(flow.levelList.size()))
                << path << ": rewards a level that is not ahead of it";
            break;
        default:
            EXPECT_NE(GameFlowData::findItem(*pools[int(mission.unlockType)], mission.unlockSID), nullptr)
                << path << ": rewards an item that is not for sale";
        }
        int grounds = 0;
        for (Ground* ground : made->getComponentsInChildren<Ground>()) {
            // Hazards that count as ground (spikes, piston heads) keep their colours on a child.
            if (auto* sprite = ground->getComponent<SpriteRenderer>()) {
                EXPECT_EQ(sprite->color(), darkGrey) << path;
            }
            ++grounds;
        }
        EXPECT_GT(grounds, 0) << path;
        // Each level is removed before the next is made, so they do not pile up in one scene.
        GameObject::destroy(*made);
        engine.frame(frame);
    }
    EXPECT_EQ(GameFlowData::levelInfo(flow.levelList.front())->price, 0) << "the first level is free";
    Prefs::close();
}

} // namespace
} // namespace sd
