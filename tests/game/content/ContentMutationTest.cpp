// Mistakes made to shipped templates never bring the game down: a value of the wrong type, a value nested
// a hundred thousand deep, a template that names itself. Each run loads and builds the mutated file and
// must end with a warning, without an exception, a crash or a hang.

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/screens/ScreensFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace sd;

namespace {

namespace fs = std::filesystem;

// A small template, a doll that overrides its base part by part, and a level full of nested templates.
const char* const targets[] = {"Hazard/Saw", "Doll/Doll3", "Level/Level0"};
constexpr int swapsPerTarget = 6;

class ContentMutation : public test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        fs::copy(contentPath(""), player.dir / "content", fs::copy_options::recursive);
        setContentRoot(player.dir / "content");
    }
    void TearDown() override {
        setContentRoot(SD_CONTENT_DIR);
        Resources::clearCache();
        ScreensTest::TearDown();
    }

    Json original(const std::string& path) {
        return readJsonFile(contentPath(path + ".json")).value_or(Json());
    }

    // Writes the mutated text over the template's file, then loads and builds it as the game would.
    void expectWarningWithoutCrash(const std::string& path, const std::string& text,
                                   const std::string& what) {
        ASSERT_TRUE(writeFileAtomically(contentPath(path + ".json"), text));
        Resources::clearCache();
        LogCapture log;
        EXPECT_NO_THROW({
            if (const Template* tmpl = Resources::load(path))
                if (GameObject* built = instantiate(*tmpl)) GameObject::destroy(built);
        }) << path
           << ": " << what;
        EXPECT_FALSE(log.warnings().empty()) << path << ": " << what << " passed in silence";
        engine.run(1, 1.f / 60.f);
    }
};

TEST_F(ContentMutation, TypeSwapsWarnAndNeverThrow) {
    const Json swaps[] = {Json::array({Json::array()}), Json{{"?", Json::array({nullptr})}}};
    for (const char* path : targets) {
        Json file = original(path);
        Json leaves = file.flatten();
        ASSERT_GT(leaves.size(), std::size_t(swapsPerTarget)) << path;
        std::size_t stride = leaves.size() / swapsPerTarget;
        for (int i = 0; i < swapsPerTarget; ++i) {
            std::string pointer = std::next(leaves.begin(), std::ptrdiff_t(i * stride)).key();
            Json mutated = file;
            mutated[Json::json_pointer(pointer)] = swaps[i % 2];
            expectWarningWithoutCrash(path, mutated.dump(), pointer + " = " + swaps[i % 2].dump());
        }
    }
}

TEST_F(ContentMutation, DeepNestingIsRefusedAsAWhole) {
    // The file is refused before anything walks it, whichever template it is.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Json mutated = original("Level/Level0");
    mutated["children"][0]["name"] = "@deep@";
    std::string text = mutated.dump();
    text.replace(text.find("\"@deep@\""), 8, deep);
    expectWarningWithoutCrash("Level/Level0", text, "a name nested 100000 deep");
    EXPECT_EQ(Resources::load("Level/Level0"), nullptr);
}

TEST_F(ContentMutation, TemplatesNamingThemselvesAreRefused) {
    for (const char* path : targets) {
        Json asChild = original(path);
        asChild["children"].push_back({{"name", "Again"}, {"new", true}, {"template", path}});
        expectWarningWithoutCrash(path, asChild.dump(), "itself as a child template");
        EXPECT_EQ(Resources::load(path), nullptr) << path;

        Json asBase = original(path);
        asBase["base"] = path;
        expectWarningWithoutCrash(path, asBase.dump(), "itself as its base");
        EXPECT_EQ(Resources::load(path), nullptr) << path;
    }
}

} // namespace
