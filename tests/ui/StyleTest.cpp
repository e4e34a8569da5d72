/*
 * Checks style lookups by name, first on the game's own sheet, then with a missing sheet and an
 * unknown name. The loaded sheet is shared static state, so each test loads what it needs before
 * asking.
 */
#include "engine/ui/Style.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using namespace sd;

TEST(StyleTest, TheGamesSheetIsReadableAtPhoneSize) {
    Style::load(SD_CONTENT_DIR "/ui/style.json");
    for (const char* role : {"caption", "body", "heading", "title"})
        EXPECT_GE(Style::fontSize(role), 36) << role;
    EXPECT_GT(Style::fontSize("title"), Style::fontSize("body"));
    EXPECT_EQ(Style::color("accent"), Color::hex(0xFFC82E));
    EXPECT_EQ(Style::sprite("primaryButton"), "button-green");
}

TEST(StyleTest, UnknownNamesAndBrokenSheetsFallBackWithALogLine) {
    LogCapture log;
    Style::load(SD_TEST_DATA "/missing-style.json");
    EXPECT_TRUE(log.contains("cannot open"));
    EXPECT_EQ(Style::color("accent"), Color::white());
    EXPECT_EQ(Style::fontSize("body"), 44);
    EXPECT_EQ(Style::sprite("panel"), "white");

    Style::load(SD_CONTENT_DIR "/ui/style.json");
    // Cleared so that the message found next comes from the lookup, not from loading.
    log.clear();
    EXPECT_EQ(Style::color("no-such-colour"), Color::white());
    EXPECT_TRUE(log.contains("no colour 'no-such-colour'"));
}
