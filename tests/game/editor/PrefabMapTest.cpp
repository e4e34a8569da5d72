/*
 * Builds stored editor maps into scene objects and checks what comes out. Each test writes object
 * records through GameDataEditorMode, calls LoadPrefabInMap with the map's id and reads the built
 * objects from maps, which keeps the record order. One fixture registers small templates of its
 * own, so the expected scales are known; the other uses the shipped ones and runs the engine to
 * see the blades turn.
 */
#include "game/editor/PrefabMap.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/hazards/Saw.h"
#include "support/FreshPlayerData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace sd {
namespace {

class PrefabMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::add("Item/Item0", {{"name", "Ground"}, {"scale", {2, 2, 2}}});
        Resources::add("Item/Item1", {{"name", "Barrel"}, {"scale", {3, 3, 1}}});
        Resources::add("Item/Item7", {{"name", "Block"}});
        Resources::add(
            "Item/Item11",
            {{"name", "Fan"},
             {"scale", {4, 4, 1}},
             {"children",
              {{{"name", "Blade"}, {"components", {{{"type", "Rigidbody"}}, {{"type", "HingeJoint"}}}}}}}});
        map = &GameObject::create("PrefabMap").addComponent<PrefabMap>();
        // Off the origin, so that a position taken as local by mistake would show in the result.
        map->transform().setPosition({100, 0, 0});
    }

    static ObjectMapInfo placed(int idObject, int idClassified, Vector3 scale = {1, 1, 1}) {
        ObjectMapInfo obj;
        obj.idObject = idObject;
        obj.idClassified = idClassified;
        obj.isExist = true;
        obj.posObject = {float(idObject), 2, 0};
        obj.rotObject = {0, 0, 30};
        obj.scaleObject = scale;
        return obj;
    }

    Engine engine;
    test::FreshPlayerData player;
    PrefabMap* map = nullptr;
};

TEST_F(PrefabMapTest, BuildsEachExistingRecordWithItsPlayTemplate) {
    ObjectMapInfo deleted;
    deleted.idObject = 3;
    ObjectMapInfo fan = placed(5, 11, {9, 9, 1});
    fan.quatRotate = -1;
    GameDataEditorMode::WriteLevelEditorMapData({placed(1, 0, {1, 2, 1}), placed(2, 7, {2, 3, 1}), deleted,
                                                 placed(4, 99), fan, placed(6, 1, {5, 5, 5})},
                                                8);

    LogCapture log;
    map->LoadPrefabInMap(8);
    ASSERT_EQ(map->maps.size(), 4u); // the tombstone and the unknown template are skipped
    EXPECT_TRUE(log.contains("Item id 99"));

    struct Expect {
        const char* name;
        Vector3 scale;
    };
    // The ground comes out at thirty times its record's {1, 2, 1}, and the block takes its
    // record's {2, 3, 1} as it is. The fan and the barrel keep their templates' scales, although
    // their records ask for {9, 9, 1} and {5, 5, 5}.
    const Expect expected[] = {
        {"Ground", {30, 60, 30}}, {"Block", {2, 3, 1}}, {"Fan", {4, 4, 1}}, {"Barrel", {3, 3, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        Transform& t = map->maps[i]->transform();
        EXPECT_EQ(map->maps[i]->name(), expected[i].name);
        EXPECT_EQ(t.parent(), &map->transform());
        EXPECT_NEAR(t.localScale().x, expected[i].scale.x, 1e-4f);
        EXPECT_NEAR(t.localScale().y, expected[i].scale.y, 1e-4f);
        EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3f);
    }
    // Record 2 asks for x = 2; read as local under a parent at x = 100, it would end up at 102.
    EXPECT_NEAR(map->maps[1]->transform().position().x, 2, 1e-4f); // world placement kept under the builder

    auto* motor = map->maps[2]->getComponentInChildren<HingeJoint>(true);
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->useMotor());
    // The record's quatRotate of -1 gives the minus sign. The template's joint names no motor
    // values, so these come from the build.
    EXPECT_EQ(motor->motor().targetVelocity, -300);
    EXPECT_EQ(motor->motor().force, 30000);
    EXPECT_TRUE(motor->motor().freeSpin);
}

TEST_F(PrefabMapTest, ABuildReplacesThePreviousOneAndAnEmptyMapBuildsNothing) {
    GameDataEditorMode::WriteLevelEditorMapData({placed(1, 7), placed(2, 7)}, 1);
    map->LoadPrefabInMap(1);
    Ref<GameObject> first = map->maps[0];
    map->LoadPrefabInMap(42);
    EXPECT_TRUE(map->maps.empty());
    // The list must be empty straight after the call, but the old object is given a frame to go
    // before its Ref is tested.
    engine.frame(1.f / 60);
    EXPECT_FALSE(first);
}

// The shipped play templates: each saw and each fan turns the way its own record says.
class ShippedPlayTemplates : public ::testing::Test {
protected:
    Engine engine;
    test::FreshPlayerData player;
};

TEST_F(ShippedPlayTemplates, SawsAndFansSpinTheWayEachRecordSays) {
    std::vector<ObjectMapInfo> records;
    int id = 0;
    // Makes maps[0] and maps[1] saws, which take their spin from sawRotate, and maps[2] and
    // maps[3] fans, which take it from quatRotate.
    for (auto [kind, spin] : {std::pair{6, 1}, {6, -1}, {11, 1}, {11, -1}}) {
        ObjectMapInfo object;
        object.idObject = ++id;
        object.idClassified = kind;
        object.isExist = true;
        object.posObject = {float(id) * 20, 0, 0};
        object.scaleObject = {1, 1, 1};
        (kind == 6 ? object.sawRotate : object.quatRotate) = spin;
        records.push_back(object);
    }
    GameDataEditorMode::WriteLevelEditorMapData(records, 1);
    auto& map = GameObject::create("PrefabMap").addComponent<PrefabMap>();
    map.LoadPrefabInMap(1);
    ASSERT_EQ(map.maps.size(), 4u);
    engine.run(30);

    for (int k : {0, 1}) {
        Saw* saw = map.maps[std::size_t(k)]->getComponentInChildren<Saw>(true);
        ASSERT_TRUE(saw && saw->rotator);
        EXPECT_EQ(saw->rotateSide, k == 0 ? 1 : -1);
        float turned = saw->rotator->transform().localEulerAngles().z;
        // Without this, two blades that never moved would pass the comparison below, since 0 + 0
        // also leaves no remainder.
        EXPECT_NE(turned, 0);
        // Opposite records turn the blades the same amount in opposite ways.
        if (k == 1) {
            float first =
                map.maps[0]->getComponentInChildren<Saw>(true)->rotator->transform().localEulerAngles().z;
            // Angles may wrap: 10 and 350 add up to 360, whose remainder is 0, just as 10 and -10
            // do.
            EXPECT_NEAR(std::remainder(first + turned, 360.f), 0, 0.01);
        }
    }
    for (int k : {2, 3}) {
        auto* motor = map.maps[std::size_t(k)]->getComponentInChildren<HingeJoint>(true);
        ASSERT_NE(motor, nullptr);
        EXPECT_EQ(motor->motor().targetVelocity, k == 2 ? 300 : -300);
        auto* blade = motor->gameObject().getComponent<Rigidbody>();
        ASSERT_NE(blade, nullptr);
        // The factor flips the sign for the second fan, so one test for a positive value covers
        // both: a speed of -5 times -1 is 5.
        EXPECT_GT(blade->angularVelocity().z * (k == 2 ? 1.f : -1.f), 0);
    }
}

} // namespace
} // namespace sd
