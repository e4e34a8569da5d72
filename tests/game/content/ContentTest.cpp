// The shipped content as the game reads it: every template and every scene loads and builds without a
// warning, and every sprite, sound, template and caption it names exists.

#include "engine/audio/AudioClips.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateCheck.h"
#include "game/hazards/BuiltinSounds.h"
#include "game/screens/ScreensFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sd;

namespace {

namespace fs = std::filesystem;

// Folders of content/ that hold no templates: sprite definitions, language packs, the style sheet, SDK
// settings; scenes are read as scenes.
bool holdsTemplates(const fs::path& relative) {
    // The first part of the relative path decides for everything below it, however deep. The path
    // must not be empty, since its first part is read without a check.
    std::string top = relative.begin()->string();
    return top != "sprites" && top != "lang" && top != "ui" && top != "sdk" && top != "scenes";
}

// Content paths of every template ("Level/Level0"), sorted.
std::vector<std::string> templatePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(contentPath(""))) {
        fs::path relative = fs::relative(entry.path(), contentPath(""));
        // The extension is cut off and the separators are made forward slashes on every platform,
        // which is the form Resources::load takes: "Level/Level0.json" is listed as
        // "Level/Level0".
        if (entry.is_regular_file() && relative.extension() == ".json" && holdsTemplates(relative))
            paths.push_back(relative.replace_extension().generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the order of the tests the same
    // between runs and machines.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    // Only the folder itself is read, not its subfolders, so a scene's name is the bare file name
    // without its extension.
    for (const auto& entry : fs::directory_iterator(contentPath("scenes")))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The sprites the content folder defines, read once.
const SpriteLibrary& sprites() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid and the many lookups share one reading of the folder.
    static const auto library = [] {
        auto l = std::make_unique<SpriteLibrary>(nullptr);
        l->loadDirectory(contentPath("sprites"));
        return l;
    }();
    return *library;
}

// The name first goes through loadBuiltinSound, and it is the result of that call, not the name as
// written in the file, that must be among the clips.
bool isSound(const std::string& name) {
    static const std::vector<std::string> clips = AudioClips::names();
    return std::find(clips.begin(), clips.end(), loadBuiltinSound(name)) != clips.end();
}

// A key counts only if all five packs have it. A pack that cannot be read becomes a null value
// that contains no key, so a lost language file makes captions fail instead of dropping out of the
// check.
bool isCaption(const std::string& key) {
    static const std::vector<Json> packs = [] {
        std::vector<Json> p;
        for (const char* language : {"English", "German", "Italian", "Russian", "Spanish"})
            p.push_back(
                readJsonFile(contentPath(std::string("lang/") + language + ".json")).value_or(Json()));
        return p;
    }();
    return std::all_of(packs.begin(), packs.end(), [&](const Json& pack) { return pack.contains(key); });
}

// Every sprite, sound and caption the checked file names, looked up.
void expectNamesExist(const std::vector<NamedValue>& names) {
    // The checks are EXPECTs, so one run reports every missing name of the file and not just the
    // first.
    for (const NamedValue& named : names) {
        switch (named.kind) {
        case NameKind::Sprite:
            EXPECT_TRUE(sprites().contains(named.name))
                << named.where << ": no sprite '" << named.name << "'";
            break;
        case NameKind::Sound:
            EXPECT_TRUE(isSound(named.name)) << named.where << ": no sound '" << named.name << "'";
            break;
        case NameKind::Caption:
            EXPECT_TRUE(isCaption(named.name))
                << named.where << ": caption '" << named.name << "' is missing from a language pack";
            break;
        case NameKind::None:
            break;
        }
    }
}

// Test names in gtest may hold only letters, digits and underscores, so "Level/Level0" becomes
// "Level_Level0". Two paths that differ only in a slash against an underscore would clash.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

class ContentFile : public test::ScreensTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // A template cached by an earlier test would not be read again, and the warnings of its
        // loading would be missing from this test's log.
        Resources::clearCache();
    }
};

using TemplateFile = ContentFile;
using SceneFile = ContentFile;

// TemplateFile and SceneFile are two names for one class, but gtest tells suites apart by the name
// written here, so each gets its own list of parameters.
TEST_P(TemplateFile, LoadsAndBuildsWithoutAWarningAndEveryNameItGivesExists) {
    const std::string& path = GetParam();
    // The capture must exist before the load, since warnings can come from loading as well as from
    // building.
    LogCapture log;
    const Template* tmpl = Resources::load(path);
    ASSERT_NE(tmpl, nullptr) << joined(log.warnings());
    EXPECT_NE(instantiate(*tmpl), nullptr);
    EXPECT_TRUE(log.warnings().empty()) << joined(log.warnings());

    std::vector<NamedValue> names;
    // The names are collected from the file as written, read again as plain JSON, and not from the
    // built objects.
    Json raw = readJsonFile(contentPath(path + ".json")).value_or(Json::object());
    TemplateCheck(path + ".json", &names).node(raw);
    expectNamesExist(names);
}

TEST_P(SceneFile, LoadsWithoutAWarningAndEveryNameItGivesExists) {
    const std::string& scene = GetParam();
    LogCapture log;
    EXPECT_TRUE(engine.scenes().loadNow(scene));
    EXPECT_TRUE(log.warnings().empty()) << joined(log.warnings());

    std::vector<NamedValue> names;
    Json raw = readJsonFile(contentPath("scenes/" + scene + ".json")).value_or(Json::object());
    TemplateCheck("scenes/" + scene + ".json", &names).scene(raw);
    expectNamesExist(names);
}

// The folder is walked when the tests are registered, before any of them runs, so a new template
// or scene file gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Content, TemplateFile, ::testing::ValuesIn(templatePaths()), testName);
INSTANTIATE_TEST_SUITE_P(Content, SceneFile, ::testing::ValuesIn(sceneNames()), testName);

TEST(ContentNames, TheNamedFieldsAreSeenAndTheLookupsKnowTheirNames) {
    // Guards the test above against passing because nothing was collected or nothing is known.
    std::vector<NamedValue> names;
    Json level = readJsonFile(contentPath("Level/Level0.json")).value_or(Json::object());
    TemplateCheck("Level/Level0.json", &names).node(level);
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const NamedValue& n) { return n.kind == NameKind::Sprite; }));
    EXPECT_TRUE(sprites().contains("white"));
    EXPECT_FALSE(sprites().contains("no-such-sprite"));
    EXPECT_TRUE(isSound("SawActive"));
    EXPECT_FALSE(isSound("no-such-sound"));
    EXPECT_TRUE(isCaption("score"));
    EXPECT_FALSE(isCaption("no-such-caption"));
    // A walk that found few or no files would leave the suites above nearly empty, and they would
    // pass without checking much.
    EXPECT_GT(templatePaths().size(), 50u);
}

} // namespace
