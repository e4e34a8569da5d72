/*
 * Checks the shipped language packs as content, without running the game. Each translation is
 * compared with the English pack, which serves as the reference for keys and placeholders. The
 * English pack is in turn checked against a list of the keys that screens use, so together the
 * tests carry that list over to the translations.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

using namespace sd;

namespace {

// A pack that cannot be read becomes a null Json, which the is_object checks report as a plain
// test failure.
Json readPack(const std::string& language) {
    std::optional<Json> pack = readJsonFile(contentPath("lang/" + language + ".json"));
    return pack.value_or(Json());
}

// Returns a set, so order and repetition do not matter: "{1} of {0}" and "{0} of {1}" both give
// {0} and {1}. A translation may therefore rearrange a sentence but not lose or add a number.
std::set<std::string> placeholders(const std::string& text) {
    // Static, so the pattern is compiled once and not for each text.
    static const std::regex placeholder("\\{[0-9]+\\}");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

class LanguagePack : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguagePack, TranslatesEveryEnglishKeyKeepingPlaceholders) {
    Json english = readPack("English");
    Json pack = readPack(GetParam());
    ASSERT_TRUE(english.is_object());
    ASSERT_TRUE(pack.is_object());
    // Equal size together with the key check below means both packs hold exactly the same keys, so
    // a leftover key in a translation fails too.
    EXPECT_EQ(pack.size(), english.size());
    for (auto& [key, text] : english.items()) {
        // Must stop the test here: indexing a missing key on the next line would insert it as
        // null.
        ASSERT_TRUE(pack.contains(key)) << key;
        ASSERT_TRUE(pack[key].is_string()) << key;
        std::string translated = pack[key].get<std::string>();
        // A text equal to the English one counts as untranslated. A word spelled alike in both
        // languages therefore fails and needs another wording.
        EXPECT_NE(translated, text.get<std::string>()) << key;
        EXPECT_EQ(placeholders(translated), placeholders(text.get<std::string>())) << key;
    }
}

// English is left out because it would fail the comparison with itself. A new language has to be
// added here to be checked.
INSTANTIATE_TEST_SUITE_P(Content, LanguagePack, ::testing::Values("German", "Italian", "Russian", "Spanish"));

// The list is kept by hand, so a key newly used by a screen has to be added to it. Presence is all
// that is checked; a key that is absent would show on screen as its own name.
TEST(LanguagePackKeys, EnglishHasEveryKeyTheScreensRead) {
    Json english = readPack("English");
    for (const char* key : {"score",
                            "best",
                            "dismount",
                            "ready",
                            "reset",
                            "clearprop",
                            "pause",
                            "tomenu",
                            "resume",
                            "dismountcomplete",
                            "coinearned",
                            "damagescore",
                            "airtimescore",
                            "flipscore",
                            "bonebreakingscore",
                            "vehiclebreakingscore",
                            "dismemberscore",
                            "again",
                            "tolevels",
                            "eject",
                            "usekit",
                            "doll",
                            "vehicle",
                            "prop",
                            "kit",
                            "nextpose",
                            "taptostart",
                            "dailyloginreward",
                            "achievements",
                            "achievementsearned",
                            "selectlevel",
                            "selectdoll",
                            "selectvehicle",
                            "selectkit",
                            "selectprop",
                            "none",
                            "rewardtext",
                            "coinamount",
                            "today",
                            "day",
                            "collect",
                            "completed",
                            "completedismount",
                            "scorepoints",
                            "breakbonetimes",
                            "dismemberparts",
                            "onairfor",
                            "doflips",
                            "breakvehicleparts",
                            "earncoins",
                            "watchvideostime",
                            "unlockmissionscore",
                            "unlockmissionscorewithvehicle",
                            "spinsleft",
                            "freespinin",
                            "freespinready",
                            "now",
                            "rewardready",
                            "yougot",
                            "luckyspin",
                            "spin",
                            "spinforvideo",
                            "youwon",
                            "great",
                            "collectx2",
                            "comebacktomorrow",
                            "onlinebonus",
                            "take",
                            "takex2"})
        EXPECT_TRUE(english.contains(key)) << key;
}

} // namespace
