/*
 * Tests the data directory: how names map to paths below it, which names it refuses, and how
 * writes behave when the process is killed halfway. The fixture points DataDir at a folder inside
 * a temporary one, so a name that escaped the data directory would land where the test can look.
 * DataDir keeps the chosen directory as shared state, so set has to succeed before the other calls
 * mean anything.
 */
#include "engine/platform/DataDir.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "platform/TempDir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sd {
namespace {

class DataDirTest : public ::testing::Test {
protected:
    // The folder "player" is not made here; set creates it, and fileNames relies on that.
    void SetUp() override { ASSERT_TRUE(DataDir::set(root)); }

    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before root, whose initializer uses it.
    test::TempDir outer;
    std::filesystem::path root = outer / "player";
};

TEST_F(DataDirTest, ReadsBackWhatItWrites) {
    // The zero bytes, one of them last, would be lost if the data were handled as a C string.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xff, 0};
    EXPECT_FALSE(DataDir::exists("/LevelEditor.json"));
    EXPECT_EQ(DataDir::readText("/LevelEditor.json"), std::nullopt);

    ASSERT_TRUE(DataDir::writeText("/LevelEditor.json", R"({"Items":[]})"));
    ASSERT_TRUE(DataDir::writeBytes("ScreenShotLevel3.png", png));
    // Writing makes the missing folder "maps", and the empty content must later read as "" and not
    // as nullopt, which means no file.
    ASSERT_TRUE(DataDir::writeText("maps/one.json", ""));
    ASSERT_TRUE(DataDir::writeText("/LevelEditor.json", R"({"Items":[1]})"));

    EXPECT_TRUE(DataDir::exists("LevelEditor.json"));
    EXPECT_EQ(DataDir::readText("/LevelEditor.json"), R"({"Items":[1]})");
    EXPECT_EQ(DataDir::readBytes("/ScreenShotLevel3.png"), png);
    EXPECT_EQ(DataDir::readText("maps/one.json"), "");
    // Lists the top level alone, and shows that the writes left no temporary files behind.
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"LevelEditor.json", "ScreenShotLevel3.png", "maps"}));

    EXPECT_TRUE(DataDir::remove("/ScreenShotLevel3.png"));
    EXPECT_FALSE(DataDir::remove("/ScreenShotLevel3.png"));
    EXPECT_FALSE(DataDir::exists("/ScreenShotLevel3.png"));
}

TEST_F(DataDirTest, ResolvesNamesTheWayTheGameWritesThem) {
    struct Case {
        std::string name;
        std::filesystem::path expected;
    };
    // The third name already begins with the root and must not have it added a second time.
    for (const Case& c : {Case{"/LevelEditor.json", root / "LevelEditor.json"},
                          Case{"LevelEditorMap3.json", root / "LevelEditorMap3.json"},
                          Case{root.string() + "/LevelEditorMap12.json", root / "LevelEditorMap12.json"},
                          Case{"maps/a.json", root / "maps/a.json"},
                          // A leading slash always means "in the data directory".
                          Case{"/etc/passwd", root / "etc/passwd"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataDir::fullPath(c.name), c.expected.string());
    }
    EXPECT_EQ(DataDir::path(), root);
}

TEST_F(DataDirTest, RefusesNamesThatLeaveTheDirectory) {
    // The last name is given its length, 3, because a plain literal would end at the zero byte and
    // become the valid name "a".
    for (const std::string& name :
         std::vector<std::string>{"../outside.json", "/../outside.json", "maps/../../outside.json",
                                  "//outside.json", "", "/", "maps/", std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(DataDir::fullPath(name), "");
        EXPECT_FALSE(DataDir::writeText(name, "x"));
        EXPECT_FALSE(DataDir::exists(name));
        EXPECT_EQ(DataDir::readText(name), std::nullopt);
        EXPECT_FALSE(DataDir::remove(name));
        EXPECT_TRUE(log.contains("refusing"));
    }
    // With the root at outer/player, "../outside.json" would end up here, and "//outside.json" in
    // the file system's root if one slash were dropped.
    EXPECT_FALSE(std::filesystem::exists(outer / "outside.json"));
    EXPECT_FALSE(std::filesystem::exists("/outside.json"));
    EXPECT_TRUE(fileNames().empty());
}

// A child rewrites a large file back and forth and is killed at varied moments: the file must always
// hold exactly one of the two contents, and leftovers of the interrupted write must never pass for it.
TEST_F(DataDirTest, InterruptedWriteLeavesOldOrNewFile) {
    // The contents differ in length and letter, so a cut or mixed file equals neither.
    const std::string oldText(3 << 20, 'o');
    const std::string newText = std::string(2 << 20, 'n') + "end";
    ASSERT_TRUE(DataDir::writeText("/Big.json", oldText));

    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child can't run on into the rest of the test.
            for (int i = 0;; ++i)
                DataDir::writeText("/Big.json", i % 2 ? oldText : newText);
        }
        // The delay grows by 937 microseconds a round and wraps at 9000: round 9 waits 8733, round
        // 10 waits 670.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + round * 937 % 9000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end ensures that nobody is writing when the file is read.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto text = DataDir::readText("/Big.json");
        ASSERT_TRUE(text.has_value());
        // Compared inside ASSERT_TRUE so that a failure doesn't print megabytes of text.
        ASSERT_TRUE(*text == oldText || *text == newText)
            << "round " << round << ": " << text->size() << " bytes";
    }

    LogCapture log;
    // Setting the directory again clears the temporary files that killed writes left.
    ASSERT_TRUE(DataDir::set(root));
    EXPECT_EQ(fileNames(), std::vector<std::string>{"Big.json"});
    auto text = DataDir::readText("/Big.json");
    EXPECT_TRUE(text == oldText || text == newText);
}

TEST_F(DataDirTest, AnUnusablePathSaysWhyAndKeepsTheDirectoryInUse) {
    ASSERT_TRUE(writeFileAtomically(outer / "file", "not a folder"));
    struct Case {
        std::filesystem::path path;
        const char* says;
    };
    for (const Case& c : {Case{outer / "file", "it exists and is not a directory"},
                          Case{outer / "file" / "below", "Not a directory"}}) {
        SCOPED_TRACE(c.path.string());
        LogCapture log;
        EXPECT_FALSE(DataDir::set(c.path));
        EXPECT_TRUE(log.contains(c.says));
        // "Success" is the system's text for error code 0, which would mean the real cause was
        // lost.
        EXPECT_FALSE(log.contains("Success"));
        EXPECT_EQ(DataDir::path(), root);
    }
}

TEST(DataDirDefaultTest, IsThePerUserDataFolderOfTheGame) {
    test::TempDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    std::filesystem::path found = DataDir::defaultPath();
    // Restored before the checks, and unset if it was unset, which is not the same as empty.
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(found.lexically_normal(), (home.path() / "Stuntdoll/Stuntdoll/").lexically_normal());
    // Nothing else has made the folder in the new home, so defaultPath must create it.
    EXPECT_TRUE(std::filesystem::is_directory(found));
}

// The leading dot and the marker are both needed; either alone leaves a file an ordinary one.
TEST(FileIoTest, OnlyDotNamesWithTheMarkerAreTemporary) {
    EXPECT_TRUE(isTemporaryFileName(".Big.json.tmp-123-0"));
    EXPECT_FALSE(isTemporaryFileName("Big.json.tmp-123-0"));
    EXPECT_FALSE(isTemporaryFileName(".hidden.json"));
}

} // namespace
} // namespace sd
