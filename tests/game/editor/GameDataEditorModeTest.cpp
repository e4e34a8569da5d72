/*
 * Checks how the map editor's data is stored: the index of maps, one object list and one
 * screenshot per map, the bonus unlocks, and the counter that hands out map ids. The tests write
 * through the store, then read back through it or look at the raw files and preferences. Records
 * are keyed by id: a known id is replaced in place and an unknown one is appended. Damaged files
 * are planted as text to show that reading goes on with what is usable while the damaged text is
 * kept in a copy. Each test starts with fresh player data.
 */
#include "game/editor/GameDataEditorMode.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "support/FreshPlayerData.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using Store = GameDataEditorMode;

class GameDataEditorModeTest : public ::testing::Test {
protected:

    // A new map the way the map list creates one: the counter's id, then the counter raised.
    LevelEditor createMap(const std::string& name) {
        LevelEditor level;
        level.id = Store::levelCurrent();
        level.name = name;
        Store::WriteLevelEditor(level);
        // Raised only after the entry is written. Without this step the next map would get the
        // same id and replace this one.
        Store::setLevelCurrent(Store::levelCurrent() + 1);
        return level;
    }

    // A filled record with fractions and negative numbers, so a field that is lost, swapped or
    // rounded on the way shows up in a comparison. Two records differ only in the two ids passed
    // in.
    static ObjectMapInfo placed(int idObject, int idClassified) {
        ObjectMapInfo obj;
        obj.idObject = idObject;
        obj.idClassified = idClassified;
        obj.isExist = true;
        obj.objectmap = ObjectMap::BOTH_SCALE_ROTATE;
        obj.posObject = {12.5f, -3.1f, 0};
        obj.rotObject = {0, 0, 33.3f};
        obj.scaleObject = {2, 0.5f, 1};
        obj.posChild6 = {-0.1f, 7, 0};
        obj.sawRotate = -1;
        obj.quatRotate = 1;
        return obj;
    }

    static std::vector<int> ids(const std::vector<LevelEditor>& list) {
        std::vector<int> result;
        for (const LevelEditor& level : list)
            result.push_back(level.id);
        return result;
    }

    Engine engine;
    test::FreshPlayerData player;
};

TEST_F(GameDataEditorModeTest, FreshInstallationStartsEmptyAndTheFirstMapIsNumberOne) {
    EXPECT_TRUE(Store::GetLevelEditor().empty());
    EXPECT_TRUE(Store::GetLevelEditorMap(1).empty());
    EXPECT_TRUE(Store::GetLevelItemPlusEditor().empty());
    EXPECT_FALSE(DataDir::exists("/LevelEditor.json")); // reading creates nothing
    EXPECT_EQ(Store::isLoadMapExample(), 0);

    createMap("First");
    // Pins the exact text: member order, a decimal point on whole floats, and the values a new map
    // starts with. Reordering or renaming a member breaks this on purpose, as files already stored
    // use this form.
    EXPECT_EQ(DataDir::readText("/LevelEditor.json"),
              R"({"Items":[{"id":1,"isDelete":false,"name":"First","bestScore":0,"doll":0,"canPlay":true,)"
              R"("posDoll":{"x":0.0,"y":20.0,"z":0.0},"posCamera":{"x":0.0,"y":20.0,"z":-10.0}}]})");
    EXPECT_EQ(Prefs::getInt("Level Editor Current"), 2);

    Store::setIsLoadMapExample(1);
    EXPECT_EQ(Prefs::getInt("Example Map"), 1);
}

TEST_F(GameDataEditorModeTest, RecordsReadBackExactly) {
    LevelEditor level;
    level.id = 7;
    // The name mixes letters outside ASCII with characters that JSON must escape. The score of 2
    // to the power 40 does not fit in 32 bits, and the camera values lie near the ends of what a
    // float can show.
    level.name = "Grüße \"quoted\" \\ map";
    level.bestScore = 1LL << 40;
    level.doll = ObjectDoll::Doll6;
    level.canPlay = false;
    level.posDoll = {0.1f, 19.999f, -0.0001f};
    level.posCamera = {1e-7f, 3.4e38f, -10};
    Store::WriteLevelEditor(level);
    EXPECT_EQ(Store::GetLevelEditor(), std::vector<LevelEditor>{level});

    // The third record keeps its defaults apart from the id set next, so empty values make the
    // round trip too.
    std::vector<ObjectMapInfo> objects = {placed(1, 0), placed(2, 11), ObjectMapInfo{}};
    objects[2].idObject = 3;
    Store::WriteLevelEditorMapData(objects, 7);
    EXPECT_EQ(Store::GetLevelEditorMap(7), objects);
    // The mode is stored as its number, here 3. The y value appears as -3.1 and not as the longer
    // digits that widening the float to a double would give.
    EXPECT_TRUE(
        DataDir::readText("/LevelEditorMap7.json")
            ->starts_with(
                R"({"Items":[{"idObject":1,"idClassified":0,"isExist":true,"objectmap":3,"posObject":{"x":12.5,"y":-3.1,)"));

    std::vector<ItemPlus> unlocks = {{7, false, true, false}, {2, true, false, true}};
    Store::WriteLevelEditorDataItemPlus(unlocks);
    EXPECT_EQ(Store::GetLevelItemPlusEditor(), unlocks);
}

TEST_F(GameDataEditorModeTest, UpdatesInPlaceAndAppendsUnknownKeys) {
    for (const char* name : {"One", "Two", "Three"})
        createMap(name);
    // Ids are given out in order from 1, so index 1 holds map 2.
    LevelEditor renamed = Store::GetLevelEditor()[1];
    renamed.name = "Second";
    Store::WriteLevelEditor(renamed);
    LevelEditor stranger;
    stranger.id = 9;
    Store::WriteLevelEditor(stranger);

    std::vector<LevelEditor> maps = Store::GetLevelEditor();
    EXPECT_EQ(ids(maps), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(maps[1], renamed);
    EXPECT_EQ(maps[0].name, "One");

    // Objects are keyed within their own map only.
    Store::WriteLevelMapEditor(placed(1, 4), 1);
    Store::WriteLevelMapEditor(placed(1, 5), 2);
    Store::WriteLevelMapEditor(placed(2, 6), 1);
    LogCapture log;
    // Object 1 is already in map 1, so its kind changes from 4 to 8 and the list stays at two
    // records. Object 1 of map 2 keeps its kind 5.
    Store::WriteLevelMapEditor(placed(1, 8), 1);
    EXPECT_TRUE(log.contains("Save item"));
    std::vector<ObjectMapInfo> first = Store::GetLevelEditorMap(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].idClassified, 8);
    EXPECT_EQ(first[1].idClassified, 6);
    EXPECT_EQ(Store::GetLevelEditorMap(2)[0].idClassified, 5);
}

// Map 1 gets the batch record by record and map 2 gets it in one call, and both files must match
// byte for byte. The stored ids 1, 2, 3 are followed by 5 and then 4, in the order the batch first
// names them, which makes five records. Object 2 is not in the batch and stays a tombstone.
TEST_F(GameDataEditorModeTest, ABatchLeavesTheBytesOfOneWritePerRecordAndADamagedFileAlone) {
    ObjectMapInfo tombstone;
    tombstone.idObject = 2;
    const std::vector<ObjectMapInfo> stored{placed(1, 4), tombstone, placed(3, 6)};
    ObjectMapInfo moved = placed(3, 6);
    moved.posObject = {-8, 2.5f, 0};
    ObjectMapInfo again = placed(5, 1);
    again.rotObject = {0, 0, 45};
    // out of order, new ids, and one id twice: the later record wins, the first keeps its place
    const std::vector<ObjectMapInfo> batch{moved, placed(5, 1), placed(4, 2), placed(1, 9), again};

    Store::WriteLevelEditorMapData(stored, 1);
    for (const ObjectMapInfo& record : batch)
        Store::WriteLevelMapEditor(record, 1);
    Store::WriteLevelEditorMapData(stored, 2);
    Store::WriteLevelMapEditorBatch(batch, 2);
    EXPECT_EQ(DataDir::readText("/LevelEditorMap2.json"), DataDir::readText("/LevelEditorMap1.json"));
    EXPECT_EQ(Store::GetLevelEditorMap(2)[3].rotObject, (Vector3{0, 0, 45})); // id 5, appended before id 4

    ASSERT_TRUE(DataDir::writeText("/LevelEditorMap3.json", "{\"Items\": [oops"));
    LogCapture log;
    Store::WriteLevelMapEditorBatch(batch, 3);
    EXPECT_TRUE(DataDir::exists("/LevelEditorMap3.json.corrupt")); // kept aside before the new list went in
    EXPECT_EQ(DataDir::readText("/LevelEditorMap3.json.corrupt"), "{\"Items\": [oops");
    // Nothing readable was left, so the list holds just the batch: five records with id 5 twice
    // make four.
    EXPECT_EQ(Store::GetLevelEditorMap(3).size(), 4u);
}

TEST_F(GameDataEditorModeTest, UnlockingABonusItemReplacesTheMapsFlagsAndKeepsFirstUnlockOrder) {
    Store::WriteLevelItemPlusEditor({4, true, false, false});
    Store::WriteLevelItemPlusEditor({2, false, false, true});
    // The new flags replace the old ones and are not merged: the first flag of map 4 was true and
    // is false afterwards. Map 4 still comes before map 2.
    Store::WriteLevelItemPlusEditor({4, false, true, false});
    EXPECT_EQ(Store::GetLevelItemPlusEditor(),
              (std::vector<ItemPlus>{{4, false, true, false}, {2, false, false, true}}));
}

TEST_F(GameDataEditorModeTest, DeletedObjectStaysAsATombstoneSoIdsAreNotReused) {
    for (int id = 1; id <= 3; ++id)
        Store::WriteLevelMapEditor(placed(id, id + 10), 5);
    // Only the id is set. The remaining defaults, such as a scale of zero, are what mark the
    // object as gone.
    ObjectMapInfo tombstone;
    tombstone.idObject = 2;
    Store::WriteLevelMapEditor(tombstone, 5);

    std::vector<ObjectMapInfo> objects = Store::GetLevelEditorMap(5);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1], tombstone);
    EXPECT_EQ(objects[1].scaleObject, Vector3(0, 0, 0));
    EXPECT_EQ(objects[2], placed(3, 13));
    // The next id is the list size plus one. Were object 2 really removed, the size would be 2 and
    // the next id 3, which object 3 still uses.
    EXPECT_EQ(int(objects.size()) + 1, 4); // the next object id the editor hands out
}

TEST_F(GameDataEditorModeTest, DeletingAMapRemovesItsFilesOnlyAndItsIdIsNeverGivenAgain) {
    for (int n = 1; n <= 10; ++n)
        createMap("Map " + std::to_string(n));
    // A zero byte and one above 127 show that the image is stored as raw bytes and not as text.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 1};
    for (int level : {1, 3, 10}) {
        Store::WriteLevelMapEditor(placed(1, level), level);
        ASSERT_TRUE(Store::WriteScreenShot(level, png));
    }
    EXPECT_TRUE(DataDir::exists("/LevelEditorMap10.json"));
    EXPECT_TRUE(DataDir::exists("/ScreenShotLevel10.png"));
    EXPECT_EQ(Store::ReadScreenShot(10), png);
    EXPECT_EQ(Store::ReadScreenShot(2), std::nullopt);

    // What the map list does on delete: mark the entry, then drop the files.
    LevelEditor marked = Store::GetLevelEditor()[2];
    marked.isDelete = true;
    marked.canPlay = false;
    Store::WriteLevelEditor(marked);
    Store::DeleteLevelEditorData(3);
    Store::DeleteLevelEditorData(2); // has no files: nothing happens

    EXPECT_FALSE(DataDir::exists("/LevelEditorMap3.json"));
    EXPECT_FALSE(DataDir::exists("/ScreenShotLevel3.png"));
    for (int level : {1, 10}) {
        EXPECT_EQ(Store::GetLevelEditorMap(level), std::vector<ObjectMapInfo>{placed(1, level)});
        EXPECT_EQ(Store::ReadScreenShot(level), png);
    }
    std::vector<LevelEditor> maps = Store::GetLevelEditor();
    ASSERT_EQ(maps.size(), 10u);
    EXPECT_TRUE(maps[2].isDelete);
    EXPECT_FALSE(maps[2].canPlay);
    EXPECT_EQ(maps[2].name, "Map 3");
    // Ten maps raised the counter to 11, and deleting one does not lower it.
    EXPECT_EQ(createMap("Next").id, 11);
}

TEST_F(GameDataEditorModeTest, IndexOfAnOlderVersionTakesNewMapValuesForMissingMembers) {
    // The first entry lacks several members and the z of its position, and the second has little
    // but an id and a member the store does not know. Gaps are filled with a new map's values and
    // the unknown member is ignored. None of this counts as damage, so there is no copy and no log
    // line.
    ASSERT_TRUE(DataDir::writeText("/LevelEditor.json", R"({
        "Items": [
            {"name": "Old", "id": 4, "bestScore": 900, "isDelete": false, "posDoll": {"x": 3, "y": 5}},
            {"id": 5, "theme": "night"}
        ]
    })"));
    LogCapture log;
    std::vector<LevelEditor> maps = Store::GetLevelEditor();
    ASSERT_EQ(maps.size(), 2u);

    LevelEditor expected;
    expected.id = 4;
    expected.name = "Old";
    expected.bestScore = 900;
    expected.posDoll = {3, 5, 0};
    EXPECT_EQ(maps[0], expected);
    EXPECT_EQ(maps[1].id, 5);
    EXPECT_TRUE(maps[1].canPlay);
    EXPECT_EQ(maps[1].posDoll, Vector3(0, 20, 0));
    EXPECT_EQ(maps[1].posCamera, Vector3(0, 20, -10));
    EXPECT_FALSE(DataDir::exists("/LevelEditor.json.corrupt"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameDataEditorModeTest, DamagedFileIsKeptAsideAndReadAsEmpty) {
    // The damage takes several forms, among them an object cut off midway, a list at the top
    // level, Items holding an object where a list belongs, and bytes that are not valid UTF-8.
    const char* damaged[] = {"", "{\"Items\":[{\"id\":1,", "[1,2]", R"({"Items":{"id":1}})", "\xff\xfe{}"};
    for (const char* text : damaged) {
        SCOPED_TRACE(testing::Message() << "file text: " << text);
        Store::WriteLevelMapEditor(placed(1, 2), 8);
        ASSERT_TRUE(DataDir::writeText("/LevelEditor.json", text));
        // Removing the last round's copy lets the check below prove that this text was the one
        // kept.
        DataDir::remove("/LevelEditor.json.corrupt");

        LogCapture log;
        EXPECT_TRUE(Store::GetLevelEditor().empty());
        EXPECT_TRUE(log.contains("/LevelEditor.json is damaged"));
        EXPECT_EQ(DataDir::readText("/LevelEditor.json.corrupt"), text);

        // Writing over the damaged index starts a new list with one map. The copy stays as it was,
        // and so does the object file of map 8.
        createMap("After");
        EXPECT_EQ(Store::GetLevelEditor().size(), 1u);
        EXPECT_EQ(DataDir::readText("/LevelEditor.json.corrupt"), text);
        EXPECT_EQ(Store::GetLevelEditorMap(8), std::vector<ObjectMapInfo>{placed(1, 2)});
    }
}

TEST_F(GameDataEditorModeTest, PartlyDamagedFileKeepsItsGoodRecordsAndEachDamageGetsItsOwnCopy) {
    // The bare 7 is no record and is dropped. The entry with id 3 survives, but its score of the
    // wrong type, its doll number 12 and its text coordinate each give way to a new map's value.
    const std::string first =
        R"({"Items":[{"id":1,"name":"Good"},7,{"id":3,"bestScore":"lots","doll":12,"posDoll":{"x":"1"}}]})";
    ASSERT_TRUE(DataDir::writeText("/LevelEditor.json", first));
    LogCapture log;
    std::vector<LevelEditor> maps = Store::GetLevelEditor();
    EXPECT_EQ(ids(maps), (std::vector<int>{1, 3}));
    EXPECT_EQ(maps[0].name, "Good");
    EXPECT_EQ(maps[1].bestScore, 0);
    EXPECT_EQ(maps[1].doll, ObjectDoll::Doll0);
    EXPECT_EQ(maps[1].posDoll, Vector3(0, 20, 0));
    // The log names the first problem by its index, counted from 0, and sums up the rest as more.
    EXPECT_TRUE(log.contains("item 1 is not an object, and more"));

    Store::GetLevelEditor(); // the same damage is not copied twice
    EXPECT_FALSE(DataDir::exists("/LevelEditor.json.corrupt2"));

    Store::WriteLevelEditor(maps[1]);
    EXPECT_EQ(ids(Store::GetLevelEditor()), (std::vector<int>{1, 3}));
    ASSERT_TRUE(DataDir::writeText("/LevelEditor.json", "garbage"));
    // No read comes between the damage and this write, so the write itself must look at the old
    // file before replacing it. The first copy's name is taken, so this one gets the number 2.
    Store::WriteLevelEditorData({});
    EXPECT_EQ(DataDir::readText("/LevelEditor.json.corrupt"), first);
    EXPECT_EQ(DataDir::readText("/LevelEditor.json.corrupt2"), "garbage");
    EXPECT_EQ(DataDir::readText("/LevelEditor.json"), R"({"Items":[]})");
}

TEST_F(GameDataEditorModeTest, LostCounterContinuesAfterTheHighestMapId) {
    // All three share a name, as only the id tells maps apart.
    for (int n = 0; n < 3; ++n)
        createMap("Kept");
    // Clears the counter while the map files stay, so the next id has to come from the index: the
    // highest is 3, which gives 4. Starting again at 1 would overwrite the first map.
    Prefs::deleteAll(); // a preference store started afresh
    LogCapture log;
    EXPECT_EQ(Store::levelCurrent(), 4);
    EXPECT_TRUE(log.contains("map counter was missing"));
    EXPECT_EQ(createMap("New").id, 4);
    EXPECT_EQ(Store::levelCurrent(), 5);
    EXPECT_EQ(ids(Store::GetLevelEditor()), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
} // namespace sd
