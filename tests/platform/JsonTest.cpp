/*
 * Checks the JSON helpers on text and on files: bad input yields nullopt and a log line instead of
 * an exception, and a written document reads back with its order and values.
 */
#include "engine/platform/Json.h"

#include "engine/platform/Log.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(JsonTest, InvalidTextGivesNothingAndALogLine) {
    for (const char* text : {"", "{", R"({"Items": [1, 2,]})", "nul", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_EQ(parseJson(text), std::nullopt);
        EXPECT_TRUE(log.contains("Invalid JSON"));
    }
}

TEST(JsonTest, OrderedDocumentsKeepMemberOrder) {
    // "z" stands before "a" in the input, so a container that sorts its keys would fail the
    // comparison below.
    auto ordered = parseJson<OrderedJson>(R"({"z":1,"a":{"y":2,"b":3}})");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), R"({"z":1,"a":{"y":2,"b":3}})");
}

TEST(JsonTest, FilesRoundTripAndMissingOnesAreReported) {
    test::TempDir dir;
    OrderedJson document = {{"name", "Ramp"}, {"items", {1, 2.5, "three"}}, {"bad", std::string("\xff")}};
    ASSERT_TRUE(writeJsonFile(dir / "level.json", document));

    auto read = readJsonFile<OrderedJson>(dir / "level.json");
    ASSERT_TRUE(read);
    // Compared member by member, since "bad" comes back changed: its one invalid byte turns into
    // the three bytes of U+FFFD, the replacement character.
    EXPECT_EQ((*read)["items"], document["items"]);
    // An invalid UTF-8 string is written replaced instead of throwing out of the write.
    EXPECT_EQ((*read)["bad"], "\xEF\xBF\xBD");

    LogCapture log;
    EXPECT_EQ(readJsonFile(dir / "missing.json"), std::nullopt);
    EXPECT_TRUE(log.contains("missing.json"));
}

TEST(JsonTest, ContentPathIsUnderTheContentFolder) {
    EXPECT_EQ(contentPath("levels/Level1.json"),
              std::filesystem::path(SD_CONTENT_DIR) / "levels/Level1.json");
}

} // namespace
} // namespace sd
