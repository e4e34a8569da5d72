/*
 * Checks that a map written out by MapTransfer comes back as a separate new map, and that a
 * refused file changes nothing. Before each test the fixture stores map 1 with its objects and
 * picture, exports it and keeps the exported text. The tests import that text as it is, with one
 * field broken at a time, or cut and overwritten at random. Snapshots of the data folder and the
 * id counter show whether a refused import left a trace.
 */
#include "game/editor/MapTransfer.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"
#include "game/editor/GameDataEditorMode.h"
#include "support/FreshPlayerData.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace sd {
namespace {

using Store = GameDataEditorMode;

class MapTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelEditor map;
        map.id = 1;
        map.name = "Ramp test";
        map.bestScore = 900;
        map.doll = ObjectDoll::Doll3;
        map.posDoll = {-5, 12, 0};
        Store::WriteLevelEditor(map);
        // The counter holds the id the next map will get: the import in the first test takes 2 and
        // leaves 3.
        Store::setLevelCurrent(2);
        std::vector<ObjectMapInfo> objects;
        for (int k = 1; k <= 3; ++k) {
            ObjectMapInfo object;
            object.idObject = k;
            object.idClassified = k == 2 ? 6 : 11; // saw between two fans
            object.isExist = k != 1;               // the first was deleted: a tombstone
            object.posObject = {float(k) * 4, 2, 0};
            object.rotObject = {0, 0, 30};
            object.scaleObject = {1.5f, 1.5f, 1};
            object.sawRotate = -1;
            object.quatRotate = k == 3 ? -1 : 1;
            objects.push_back(object);
        }
        Store::WriteLevelEditorMapData(objects, 1);
        picture = encodePng(Image(8, 6, Rgba{200, 10, 10, 255}));
        ASSERT_TRUE(Store::WriteScreenShot(1, picture));
        ASSERT_TRUE(MapTransfer::exportMap(1, file).ok());
        // Kept in memory, because the refusal test later overwrites the file itself.
        exported = *readFileText(file);
    }

    // Everything an import may change: the data files and the id counter.
    std::map<std::string, std::string> stored() const {
        // Sorted by file name, so two snapshots compare equal whatever order the directory is
        // listed in. An unreadable file is entered as "?" rather than left out.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(player.dir / "data"))
            files[entry.path().filename().string()] = readFileText(entry.path()).value_or("?");
        files["levelCurrent"] = std::to_string(Store::levelCurrent());
        return files;
    }

    test::FreshPlayerData player;
    // Built from player.dir, so player has to stay declared above it: members are initialised in
    // declaration order.
    std::filesystem::path file = player.dir / "ramp.map";
    std::vector<std::uint8_t> picture;
    std::string exported;
};

TEST_F(MapTransferTest, AnImportedMapIsANewMapWithTheSameObjectsAndPicture) {
    MapTransfer::Result done = MapTransfer::importMap(file);
    ASSERT_TRUE(done.ok()) << done.error();
    EXPECT_EQ(done.id, 2);
    EXPECT_EQ(Store::levelCurrent(), 3);
    LevelEditor copy = Store::GetLevelEditor().back();
    EXPECT_EQ(copy.id, 2);
    EXPECT_EQ(copy.name, "Ramp test");
    EXPECT_EQ(copy.bestScore, 0);
    EXPECT_EQ(copy.doll, ObjectDoll::Doll3);
    EXPECT_EQ(copy.posDoll, (Vector3{-5, 12, 0}));

    // The tombstone stays behind; the others keep every field but are numbered from 1.
    std::vector<ObjectMapInfo> original = Store::GetLevelEditorMap(1), objects = Store::GetLevelEditorMap(2);
    // Three records less the tombstone. The check is fatal because the loop reads original[k + 1],
    // and a third copy would index past the end.
    ASSERT_EQ(objects.size(), 2u);
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // Skips the tombstone at index 0: objects[0] is compared with the record numbered 2, now
        // 1, and objects[1] with the record numbered 3, now 2.
        ObjectMapInfo expected = original[k + 1];
        expected.idObject = int(k) + 1;
        EXPECT_EQ(objects[k], expected);
    }
    EXPECT_EQ(Store::ReadScreenShot(2), picture);

    // A deleted map or one that never was cannot be exported.
    EXPECT_FALSE(MapTransfer::exportMap(7, player.dir / "none.map").ok());
    EXPECT_FALSE(std::filesystem::exists(player.dir / "none.map"));
}

TEST_F(MapTransferTest, ADamagedOrHostileFileIsRefusedWithItsReasonAndChangesNothing) {
    // Each edit breaks one thing in a good export, and reason is a piece of the expected message,
    // which shows that the file was refused for that fault and not another.
    struct Case {
        const char* what;
        std::function<void(OrderedJson&)> edit;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"another format", [](OrderedJson& j) { j.erase("stuntdollMap"); }, "not a map file"},
        {"a later version", [](OrderedJson& j) { j["stuntdollMap"] = 9; }, "another version"},
        {"no objects", [](OrderedJson& j) { j.erase("objects"); }, "lacks"},
        {"unknown kind", [](OrderedJson& j) { j["objects"][0]["idClassified"] = 16; }, "unknown kind"},
        {"negative kind", [](OrderedJson& j) { j["objects"][1]["idClassified"] = -1; }, "unknown kind"},
        {"far away", [](OrderedJson& j) { j["objects"][0]["posObject"]["x"] = 1e7; }, "outside the map"},
        {"huge", [](OrderedJson& j) { j["objects"][0]["scaleObject"]["y"] = 500; }, "impossible size"},
        {"flat", [](OrderedJson& j) { j["objects"][0]["scaleObject"]["x"] = 0; }, "impossible size"},
        {"odd spin", [](OrderedJson& j) { j["objects"][0]["quatRotate"] = 40; }, "spins"},
        {"text for a number", [](OrderedJson& j) { j["objects"][0]["posObject"]["x"] = "1"; }, "damaged"},
        {"doll far away", [](OrderedJson& j) { j["map"]["posDoll"]["y"] = -3e9; }, "outside the map"},
        {"unknown doll", [](OrderedJson& j) { j["map"]["doll"] = 12; }, "damaged"},
        {"path in the name", [](OrderedJson& j) { j["map"]["name"] = "../../prefs.db"; }, "file path"},
        {"control characters", [](OrderedJson& j) { j["map"]["name"] = "a\nb"; }, "control characters"},
        {"long name", [](OrderedJson& j) { j["map"]["name"] = std::string(33, 'x'); }, "longer than 32"},
        {"broken picture", [](OrderedJson& j) { j["screenshot"] = "iVBORw0KGgo="; }, "picture"},
        {"picture not base64", [](OrderedJson& j) { j["screenshot"] = "**=="; }, "picture"},
        {"too many objects",
         [](OrderedJson& j) {
             // The list is not empty to begin with, so 4000 more entries take it over the limit.
             for (int k = 0; k < 4000; ++k)
                 j["objects"].push_back(j["objects"][0]);
         },
         "more than 4000"},
    };
    std::map<std::string, std::string> before = stored();
    for (const Case& c : cases) {
        OrderedJson json = *parseJson<OrderedJson>(exported);
        c.edit(json);
        MapTransfer::Result done = MapTransfer::importText(json.dump());
        EXPECT_FALSE(done.ok()) << c.what;
        EXPECT_NE(done.error().find(c.reason), std::string::npos) << c.what << ": " << done.error();
        EXPECT_EQ(stored(), before) << c.what;
    }
    // A file larger than the cap is not read at all.
    ASSERT_TRUE(writeFileAtomically(file, std::string(MapTransfer::maxFileBytes + 1, ' ')));
    // A file of spaces is not valid JSON either, so only the message shows that the size check
    // refused it.
    EXPECT_NE(MapTransfer::importMap(file).error().find("larger than"), std::string::npos);
    EXPECT_FALSE(MapTransfer::importMap(player.dir / "missing.map").ok());
    EXPECT_EQ(stored(), before);
}

// Truncated, mutated and deeply nested files, fed to the importer and to the editor's own loaders: nothing
// crashes, and a refused import leaves every file as it was.
TEST_F(MapTransferTest, MangledFilesNeverCrashTheImporterOrTheLoaders) {
    std::mt19937 random(7);
    // A parser that calls itself for each level would go 200000 deep on the first. The third is
    // well formed but has an empty map and no objects.
    std::vector<std::string> inputs = {std::string(200000, '['), std::string(100000, '{') + "\"a\":",
                                       "{\"stuntdollMap\":1,\"map\":{},\"objects\":[]}"};
    for (std::size_t cut = 0; cut < exported.size(); cut += 37)
        inputs.push_back(exported.substr(0, cut));
    // One to four bytes are overwritten: n = 0 gives one, n = 3 gives four, n = 4 one again. The
    // new byte may equal the old one, so some copies can still be valid.
    for (int n = 0; n < 300; ++n) {
        std::string mutated = exported;
        for (int k = 0; k < 1 + n % 4; ++k)
            mutated[random() % mutated.size()] = char(random() % 256);
        inputs.push_back(mutated);
    }
    for (const std::string& text : inputs) {
        // Taken anew for each input, because one that is accepted adds a map and moves the
        // counter.
        std::map<std::string, std::string> before = stored();
        MapTransfer::Result done = MapTransfer::importText(text);
        if (!done.ok()) {
            EXPECT_EQ(stored(), before);
        }
        // The same bytes as the editor's own files.
        ASSERT_TRUE(DataDir::writeText("LevelEditorMap9.json", text));
        Store::GetLevelEditorMap(9); // under the sanitizers: any bad read or overflow fails the test
        // Matches on the start of the name to catch the salvage copy too, so neither is left for
        // the next input's snapshot.
        for (const auto& entry : std::filesystem::directory_iterator(player.dir / "data"))
            if (entry.path().filename().string().starts_with("LevelEditorMap9"))
                std::filesystem::remove(entry.path()); // a damaged file's salvage copy
    }
    // The index file as well: damaged, it is set aside and read as what survived.
    for (std::size_t cut = 0; cut < exported.size(); cut += 101) {
        // The text is cut from the exported map, not from a real index. Nothing is asserted about
        // the result: returning at all is the check.
        ASSERT_TRUE(DataDir::writeText("LevelEditor.json", exported.substr(0, cut)));
        Store::GetLevelEditor();
    }
}

} // namespace
} // namespace sd
