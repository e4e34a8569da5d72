/*
 * Covers the way from launch to menu and the loading screen used for later scene changes. The
 * fixture points the content root at small test scenes, and makeLoader switches briefly to the
 * shipped content for the loading screen's template. Loads advance with engine frames, so the
 * tests step the engine and then look at the active scene, the mask, the bar and the time scale.
 */
#include "engine/platform/Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UIWidget.h"
#include "game/startup/GameLoaderStart.h"
#include "game/startup/LoadUIAsync.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

// Scenes come from tests/data/content/scenes: "menu" and "gameplay" are small test scenes.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        setContentRoot(SD_TEST_DATA "/content");
        Resources::clearCache();
        // Set explicitly because the fixed step is process-wide and another test may have changed
        // it.
        Time::setFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        setContentRoot(SD_CONTENT_DIR);
        Resources::clearCache();
    }
    Engine engine;
};

// The template lives in the shipped content but the scenes in the test content, so the root is
// switched for the instantiation and then put back; otherwise a later load would look for its
// scene in the wrong folder.
LoadUIAsync& makeLoader() {
    setContentRoot(SD_CONTENT_DIR);
    GameObject* loader = instantiate("Startup/LoadUIAsync");
    setContentRoot(SD_TEST_DATA "/content");
    return *loader->getComponent<LoadUIAsync>();
}

} // namespace

TEST(LoadUIAsyncBar, WidthIsProgressTimes894RoundedHalfToEven) {
    // 0.9 * 894 is 804.6, which rounds to 805.
    EXPECT_FLOAT_EQ(LoadUIAsync::barWidth(0.9f), 805);
    EXPECT_FLOAT_EQ(LoadUIAsync::barWidth(0.5f), 447);
    EXPECT_FLOAT_EQ(LoadUIAsync::barWidth(1), 894);
    EXPECT_FLOAT_EQ(LoadUIAsync::barWidth(0), 0);
}

TEST_F(Startup, LaunchLoadsTheMenuOnlyAfterEightSecondsOfGameTime) {
    GameObject::create("Loader").addComponent<GameLoaderStart>();
    engine.run(479); // 7.98 s
    EXPECT_EQ(engine.scenes().active().name(), "untitled");
    // 489 frames in all, about 8.15 s, which crosses the eight-second mark.
    engine.run(10);
    EXPECT_EQ(engine.scenes().active().name(), "menu");
    EXPECT_TRUE(GameLoaderStart::instance) << "the loader survives the load";
}

TEST_F(Startup, LoaderShowsTheMaskSlowsTimeAndHidesTheMaskWhenDone) {
    LoadUIAsync& loader = makeLoader();
    ASSERT_TRUE(loader.mask);
    EXPECT_FALSE(loader.mask->activeSelf());

    loader.LoadGameplay();
    EXPECT_TRUE(loader.mask->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    loader.LoadMenu(); // ignored while the first load runs
    // The load finishes over several frames, so the loop follows isLoading instead of assuming a
    // frame count.
    while (loader.isLoading())
        engine.frame(1.f / 60.f);
    EXPECT_EQ(engine.scenes().active().name(), "gameplay");
    EXPECT_FALSE(loader.mask->activeSelf());
    EXPECT_FLOAT_EQ(loader.sprProg->size.x, 894);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "the new scene sets its own time scale";
}

TEST_F(Startup, SecondLoaderDestroysItselfAndAMissingSceneKeepsTheCurrentOne) {
    LoadUIAsync& first = makeLoader();
    makeLoader();
    engine.frame(1.f / 60.f);
    EXPECT_EQ(LoadUIAsync::instance.get(), &first);
    // Looks in the persistent scene, where the surviving loader is kept.
    EXPECT_EQ(engine.scenes().persistent().findObjectsOfType<LoadUIAsync>().size(), 1u);

    first.LoadGameEditorMode(); // no editor scene in the test content
    // The failure is known without running a frame. Unlike a completed load, it puts the time
    // scale back to 1, since no new scene will set one.
    EXPECT_FALSE(first.isLoading());
    EXPECT_FALSE(first.mask->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}
