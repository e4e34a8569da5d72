/*
 * Builds the main menu from its real template over levels and achievements registered in memory,
 * and checks the level list, purchases, the start of an attempt, the achievement panel and the
 * movement of buttons and panels. A menu test calls makeFlow first and makeMenu second, then
 * drives the menu through its methods or button callbacks and reads back widgets, coins and owned
 * items. Preferences, the template cache, the locale and the game mode outlive a single test
 * object, so SetUp and TearDown open, fix and clear them. Frames are run by hand at 1/60 s
 * wherever a result needs time to appear.
 */
#include "game/screens/MenuUIController.h"

#include "engine/platform/Locale.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/core/GameData.h"
#include "game/progress/GameAchievement.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/AchievementItem.h"
#include "game/screens/LevelItemUI.h"
#include "game/screens/ScaleAnimation.h"
#include "game/screens/ScrollHint.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

using namespace sd;

namespace sd::test {
namespace {

// What makeFlow needs to register one level. A negative price keeps the level out of the menu's
// list.
struct LevelSpec {
    int id;
    int price;
    const char* name;
};

// The real menu template over a GameFlowData whose level list and achievement pool are made per test.
class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        // The store lies in the test's own folder and is opened before the player component is
        // created, so coins, items and achievement states from another test cannot show up here.
        ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
        // The tests compare whole English texts, so the language must not depend on the machine.
        Locale::setOverride("English");
        Resources::clearCache();
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    }
    void TearDown() override {
        // The mode is static and some tests change it, so it is put back for the next test.
        GameData::gameMode = GameMode::NORMAL;
        Resources::clearCache();
        Locale::setOverride("");
        Prefs::close();
    }

    // Registers one template per level and a GameFlowData listing them, with `achievements` records.
    GameFlowData& makeFlow(const std::vector<LevelSpec>& levels, int achievements = 0) {
        Json list = Json::array();
        for (const LevelSpec& level : levels) {
            std::string path = "Test/Level" + std::to_string(level.id);
            // Registers the level in memory under its path. The flow's level list then refers to
            // it by that path alone, as it would to a template from the content folder.
            Resources::add(path, {{"name", path},
                                  {"components",
                                   {{{"type", "Level"},
                                     {"levelID", level.id},
                                     {"price", level.price},
                                     {"levelName", level.name}}}}});
            list.push_back(path);
        }
        Json pool = Json::array();
        // Every record gets a preference key of its own, which keeps their states apart. The
        // target of 10 and the reward of 50 are the numbers the achievement tests expect.
        for (int i = 0; i < achievements; ++i)
            pool.push_back({{"achieID", 0},
                            {"achieAmount", 10},
                            {"achieReward", 50},
                            {"achiePref", "Test:Achievement:" + std::to_string(i)}});
        Json node = {
            {"name", "GameFlowData"},
            {"components", {{{"type", "GameFlowData"}, {"levelList", list}, {"achievementPool", pool}}}}};
        // The returned component is live, so a test can still change its flags or lists before it
        // calls makeMenu.
        flow = instantiate(Resources::add("Test/GameFlowData", node))->getComponent<GameFlowData>();
        return *flow;
    }

    // Call makeFlow first: the menu takes its levels and achievements from there, and a flag such
    // as loadLevelsList acts while the menu starts.
    MenuUIController& makeMenu() {
        menu = instantiate("UI/MenuUI")->getComponent<MenuUIController>();
        return *menu;
    }

    // Returns the cards in the order of the grid's children, which the tests take as the list
    // order. Inactive children are included, unlike a check of what is visible.
    std::vector<LevelItemUI*> entries() const {
        std::vector<LevelItemUI*> found;
        for (Transform* child : menu->levelGrid->transform().children())
            found.push_back(child->gameObject().getComponent<LevelItemUI>());
        return found;
    }

    // Declared before the engine so that it is destroyed after it. TearDown has closed the
    // preferences file by then, so the folder is no longer in use when it goes.
    TempDir tmp;
    Engine engine;
    PlayerPersistentData* player = nullptr;
    GameFlowData* flow = nullptr;
    MenuUIController* menu = nullptr;
};

} // namespace

TEST_F(Menu, LevelPicturesTallerThan120AreScaledDownTo120) {
    makeFlow({{0, 0, "Yard"}, {2, 300, "Ramp"}});
    makeMenu();
    menu->ShowLevels();
    auto listed = entries();
    ASSERT_EQ(listed.size(), 2u);
    // The sizes are set after the cards exist but before a frame runs, because the scale is worked
    // out during the frames. A height of 140 gives 120 / 140, about 0.857, while 110 is under the
    // limit and stays at 1.
    listed[0]->sprItem->size = {200, 140}; // the natural sizes the pictures take when first drawn
    listed[1]->sprItem->size = {200, 110};
    engine.frame(1.f / 60);
    engine.frame(1.f / 60);
    EXPECT_NEAR(listed[0]->sprItem->transform().localScale().y * 140, 120, 0.01f);
    EXPECT_EQ(listed[1]->sprItem->transform().localScale().y, 1) << "a smaller picture keeps its size";
}

TEST_F(Menu, LevelListIsBuiltOnceAndLeavesOutNegativePrices) {
    // The input is deliberately not in price order: prices 0, -1, 300 and 100 have to come out as
    // 0, 100 and 300, with the negative one dropped.
    makeFlow({{0, 0, "Yard"}, {7, -1, "Hidden"}, {2, 300, "Ramp"}, {999, 100, "Start"}});
    makeMenu();
    EXPECT_TRUE(menu->menuPanel->activeSelf());
    EXPECT_FALSE(menu->levelPanel->activeSelf());

    menu->ShowLevels();
    EXPECT_FALSE(menu->menuPanel->activeSelf());
    EXPECT_TRUE(menu->levelPanel->activeSelf());
    auto listed = entries();
    ASSERT_EQ(listed.size(), 3u);
    // The list follows the level list's price order.
    EXPECT_EQ(listed[0]->itemString, "LEVEL0");
    EXPECT_EQ(listed[1]->itemString, "LEVEL999");
    // Level 999 has a picture name of its own instead of one built from its number, as level2 is.
    EXPECT_EQ(listed[1]->sprItem->spriteName, "startlevel");
    EXPECT_EQ(listed[2]->sprItem->spriteName, "level2");
    EXPECT_EQ(listed[2]->labelName->text, "Ramp");
    EXPECT_EQ(listed[2]->labelPrice->text, "300");
    EXPECT_FALSE(listed[0]->locker->activeSelf()) << "level 0 is owned from the start";
    EXPECT_TRUE(listed[2]->locker->activeSelf());

    menu->HideLevels();
    EXPECT_TRUE(menu->menuPanel->activeSelf());
    menu->ShowLevels();
    // A second visit that built the list again without clearing it would show six cards here.
    EXPECT_EQ(entries().size(), 3u);
    EXPECT_EQ(menu->lstLevelItem.size(), 3u);
}

TEST_F(Menu, BuyingALevelForExactlyTheBalance) {
    makeFlow({{0, 0, "Yard"}, {2, 300, "Ramp"}, {3, 200, "Drop"}});
    player->setCoin(300);
    makeMenu();
    menu->ShowLevels();
    auto listed = entries();
    ASSERT_EQ(listed.size(), 3u);
    // The cards are sorted by price, so Drop at 200 comes before Ramp at 300 although it was
    // registered after it.
    LevelItemUI& drop = *listed[1];
    LevelItemUI& ramp = *listed[2];
    EXPECT_EQ(ramp.sprPrice->spriteName, "btn_xanh") << "the balance covers the price exactly";
    EXPECT_EQ(drop.sprPrice->spriteName, "btn_xanh");

    // Goes through the card's button, which also proves that the template's button is wired to the
    // purchase. Paying 300 out of 300 leaves Drop out of reach, and its card has to notice without
    // being shown again.
    ramp.getComponent<UIButton>()->onClick();
    EXPECT_EQ(player->Coin(), 0);
    EXPECT_TRUE(player->hasShopItem("LEVEL2", 2));
    EXPECT_FALSE(ramp.locker->activeSelf());
    EXPECT_EQ(drop.sprPrice->spriteName, "btn_xam") << "follows the coin-change event";
    EXPECT_TRUE(drop.videoButton->activeSelf()) << "a trial play is offered below the price";

    drop.clickItem(); // too few coins now
    EXPECT_EQ(player->Coin(), 0);
    EXPECT_FALSE(player->hasShopItem("LEVEL3", 3));
    EXPECT_TRUE(drop.locker->activeSelf());
}

TEST_F(Menu, TrialButtonsStayOnTheirCardsAndTheMoreArrowOffTheList) {
    std::vector<LevelSpec> levels;
    // Prices run from 0 to 5500 in steps of 500, which gives enough cards to overflow the view and
    // enough dear ones to offer trials.
    for (int id = 0; id < 12; ++id)
        levels.push_back({id, 500 * id, "Level"});
    makeFlow(levels);
    makeMenu();
    menu->ShowLevels();
    // One second of frames lets the panel finish sliding in and the layout settle before any
    // rectangles are compared.
    for (int i = 0; i < 60; ++i)
        engine.frame(1.f / 60);

    // Shared edges count as inside, so a button flush with the border of its card passes.
    auto inside = [](const Rect& a, const Rect& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
    };
    // Strict comparisons mean that touching is no overlap: with a from 0 to 10 and b starting at
    // 10, the test 10 < 10 fails.
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    auto rectOf = [](const GameObject& object) { return object.getComponent<UIWidget>()->canvasRect(); };
    for (LevelItemUI* entry : entries()) {
        if (!entry->videoButton->activeSelf()) continue;
        SCOPED_TRACE(entry->itemString);
        EXPECT_TRUE(inside(rectOf(*entry->videoButton), rectOf(entry->gameObject())));
    }
    // Makes sure the loop above had something to check, as it skips cards without a trial button.
    // This card costs 5500.
    EXPECT_TRUE(entries()[11]->videoButton->activeSelf()) << "a level dearer than the balance offers a trial";

    GameObject& view = menu->transform().find("LevelPanel/Panel/View")->gameObject();
    // The hint object that is shown while more cards lie beyond the end of the view.
    GameObject* below = view.getComponent<ScrollHint>()->after.get();
    ASSERT_TRUE(below && below->activeSelf()) << "three rows do not fit";
    Transform* arrow = below->transform().find("Arrow");
    ASSERT_TRUE(arrow);
    EXPECT_FALSE(overlaps(rectOf(arrow->gameObject()), rectOf(view))) << "the arrow covers no card";
    EXPECT_TRUE(inside(rectOf(arrow->gameObject()), rectOf(view.transform().parent()->gameObject())))
        << "it sits on the list's panel";
}

TEST_F(Menu, PlayingAnOwnedLevelSetsUpTheAttempt) {
    makeFlow({{0, 0, "Yard"}});
    makeMenu();
    menu->ShowLevels();
    // Every value starts away from what an attempt needs, so the checks below can only pass if the
    // tap itself resets the time scale, the fixed step, the mode and the trial flag.
    Time::setTimeScale(0.3f);
    Time::setFixedDeltaTime(0.01f);
    GameData::gameMode = GameMode::EDITOR;
    flow->isFreeTrial = true;
    entries()[0]->clickItem();
    EXPECT_EQ(flow->levelPrefab.path, "Test/Level0");
    EXPECT_FALSE(flow->isFreeTrial);
    EXPECT_EQ(GameData::gameMode, GameMode::NORMAL);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(Menu, ComingBackForTheLevelListOpensIt) {
    makeFlow({{0, 0, "Yard"}});
    // Has to be set before makeMenu, since the menu acts on it while starting. No ShowLevels call
    // follows, yet the list is open and filled.
    flow->loadLevelsList = true;
    makeMenu();
    EXPECT_FALSE(menu->menuPanel->activeSelf());
    EXPECT_TRUE(menu->levelPanel->activeSelf());
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(Menu, AchievementSummaryCountsCollectedRewards) {
    struct Case {
        int completed, total;
        const char* text;
        float bar;
    };
    // The share is rounded to a whole percent: 3/7 is 42.86 and becomes 43, while 1/8 is 12.5 and
    // becomes 12, so a half goes to the even number. The bar follows the rounded percentage and
    // not the raw fraction: 352 / 98 is about 3.59, close to 43 / 12, whereas 3/7 over 1/8 would
    // be 3.43.
    for (const Case& c : {Case{3, 7, "3/7 (43%) achievements earned", 352},
                          Case{1, 8, "1/8 (12%) achievements earned", 98}}) {
        SCOPED_TRACE(c.text);
        GameFlowData& data = makeFlow({{0, 0, "Yard"}}, c.total);
        // State 2 is a reward already collected, the only state this summary is meant to count.
        for (int i = 0; i < c.completed; ++i)
            data.achievementPool[std::size_t(i)].setCurrentState(2);
        makeMenu();
        menu->ShowAchie();
        EXPECT_TRUE(menu->panelAchie->activeSelf());
        EXPECT_EQ(menu->comptetedStats->text, c.text);
        EXPECT_FLOAT_EQ(menu->completedAmount->size.x, c.bar);
        EXPECT_EQ(menu->listAchieItems.size(), std::size_t(c.total));
        // The next case reuses the same preference keys, so states left at 2 could be counted
        // there as well.
        for (int i = 0; i < c.total; ++i)
            data.achievementPool[std::size_t(i)].setCurrentState(0);
        // Both objects go, and one frame runs after that, so that the next case starts with a flow
        // and a menu of its own.
        GameObject::destroy(menu->gameObject());
        GameObject::destroy(data.gameObject());
        engine.frame(1.f / 60);
    }
}

TEST_F(Menu, FreeUnlockAddsTheStarterItemsOnce) {
    makeFlow({{0, 0, "Yard"}});
    makeMenu();
    menu->FreeUnlock();
    auto owned = player->listShopItemOwned();
    // The comparison covers order and duplicates, so the second FreeUnlock may neither add an item
    // again nor move one.
    EXPECT_EQ(owned, (std::vector<std::string>{"LEVEL0", "DOLL0", "LEVEL1", "LEVEL2", "VEHICLE0"}));
    menu->FreeUnlock();
    EXPECT_EQ(player->listShopItemOwned(), owned);
}

TEST_F(Menu, EditorThatCannotLoadLeavesTheMenuInNormalMode) {
    makeFlow({{0, 0, "Yard"}});
    makeMenu();
    menu->buttonEditor->onClick();
    EXPECT_EQ(GameData::gameMode, GameMode::NORMAL);
}

} // namespace sd::test

namespace sd::test {

TEST_F(Menu, AchievementEntryFollowsItsState) {
    struct Case {
        int state;
        long long counter;
        const char* button;
        const char* background;
        bool collectable;
        float bar;
    };
    GameFlowData& data = makeFlow({{0, 0, "Yard"}}, 1);
    GameAchievement& record = data.achievementPool[0];
    // One entry serves all three cases, so SetItem has to overwrite everything the previous state
    // left behind, such as an interactable button.
    auto& item = *instantiate("UI/MenuAchievementItem")->getComponent<AchievementItem>();
    for (const Case& c :
         {Case{0, 4, "4/10", "btn_xam", false, 154}, Case{1, 10, "Collect", "btn_xanh_duong", true, 384},
          Case{2, 25, "Completed", "btn_xanh", false, 384}}) {
        SCOPED_TRACE(c.state);
        // The counter and the state have to be in place before SetItem, which fills the widgets
        // from the record.
        record.setCurrentPlayingAmount(c.counter);
        record.setCurrentState(c.state);
        item.SetItem(record);
        EXPECT_EQ(item.lbButton->text, c.button);
        EXPECT_EQ(item.achiButton->spriteName, c.background);
        EXPECT_EQ(item.buttonCol->interactable, c.collectable);
        EXPECT_FLOAT_EQ(item.prog->size.x, c.bar);
        EXPECT_EQ(item.lbPrize->text, "50");
        EXPECT_EQ(item.sprIcon->spriteName, "achie0");
    }
}

TEST_F(Menu, CollectingAnAchievementPaysOnce) {
    GameFlowData& data = makeFlow({{0, 0, "Yard"}}, 1);
    GameAchievement& record = data.achievementPool[0];
    record.setCurrentPlayingAmount(10);
    // State 1 means reached but not yet collected, the one state in which the button may pay.
    record.setCurrentState(1);
    auto& item = *instantiate("UI/MenuAchievementItem")->getComponent<AchievementItem>();
    item.SetItem(record);
    item.buttonCol->onClick();
    EXPECT_EQ(player->Coin(), 50);
    EXPECT_EQ(record.currentState(), 2);
    EXPECT_EQ(item.lbButton->text, "Completed");
    EXPECT_EQ(item.achiButton->spriteName, "btn_xanh");
    EXPECT_FALSE(item.buttonCol->interactable);
    // Called directly, past the button that is now disabled, to show that the record's state alone
    // prevents a second payment.
    item.TakePrize();
    EXPECT_EQ(player->Coin(), 50);
}

} // namespace sd::test

namespace sd::test {

TEST_F(Menu, ButtonsRiseInTurnAndPanelsDropIn) {
    makeFlow({{0, 0, "Yard"}});
    makeMenu();
    Transform& play = *menu->menuPanel->transform().find("Play");
    Transform& editor = *menu->menuPanel->transform().find("Editor");
    // The buttons start 200 below their places: Play rests at 40 and starts at -160, Editor rests
    // at -200 and starts at -400.
    EXPECT_FLOAT_EQ(play.localPosition().y, 40 - 200);
    engine.run(6, 1.f / 60); // 0.1 s: the first button moves, the next waits its turn
    EXPECT_GT(play.localPosition().y, 40 - 200);
    EXPECT_FLOAT_EQ(editor.localPosition().y, -200 - 200);
    engine.run(120, 1.f / 60);
    EXPECT_FLOAT_EQ(play.localPosition().y, 40);
    EXPECT_FLOAT_EQ(editor.localPosition().y, -200);

    menu->ShowLevels();
    Transform& panel = *menu->levelPanel->transform().find("Panel");
    // The panel starts 800 above its resting place of -20 and has to arrive within the 30 frames,
    // or half a second, that follow.
    EXPECT_FLOAT_EQ(panel.localPosition().y, -20 + 800);
    engine.run(30, 1.f / 60);
    EXPECT_FLOAT_EQ(panel.localPosition().y, -20);

    // A second visit starts from the same places, not from where the last one left off.
    menu->HideLevels();
    menu->ShowLevels();
    EXPECT_FLOAT_EQ(panel.localPosition().y, -20 + 800);
    // Leaves while the panel is still at its starting place. The buttons rise again on the way
    // back and must end at their first resting places, with no offset added up over the visits.
    menu->HideLevels();
    engine.run(120, 1.f / 60);
    EXPECT_FLOAT_EQ(play.localPosition().y, 40);
    EXPECT_FLOAT_EQ(editor.localPosition().y, -200);
}

} // namespace sd::test

namespace sd::test {

TEST_F(Menu, BrokenLevelTemplatesAreLeftOutOfTheList) {
    GameFlowData& data = makeFlow({{0, 0, "Yard"}, {2, 300, "Ramp"}});
    Resources::add("Test/NotALevel", {{"name", "NotALevel"}});
    // Both broken entries go between the two good ones: the first template exists but has no Level
    // component, the second path has no template at all. Ramp is therefore listed only if the loop
    // carries on past them.
    data.levelList.insert(data.levelList.begin() + 1,
                          {TemplateRef{"Test/NotALevel"}, TemplateRef{"Test/Missing"}});
    makeMenu();
    // Capturing starts after the menu is built, so only messages from ShowLevels count.
    LogCapture log;
    menu->ShowLevels();
    auto listed = entries();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->itemString, "LEVEL0");
    EXPECT_EQ(listed[1]->itemString, "LEVEL2");
    EXPECT_FALSE(log.lines().empty()) << "each broken entry is logged";
}

} // namespace sd::test

namespace sd::test {

TEST_F(Menu, ScaleAnimationReplaysItsTweenOnEachAppearance) {
    GameObject& button = GameObject::create("Button");
    // Inactive while the components are added, so the first appearance comes in the loop, when the
    // tween is fully set up.
    button.setActive(false);
    auto& tween = button.addComponent<TweenScale>();
    tween.from = {0.5f, 0.5f, 1};
    tween.to = {1, 1, 1};
    // Switched off so that nothing but ScaleAnimation can start it.
    tween.setEnabled(false);
    button.addComponent<ScaleAnimation>();
    // The second round is the real check: the first leaves the scale at 1, so reading 0.5 again
    // requires the tween to be rewound.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        button.setActive(true);
        EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.5f);
        engine.run(30, 1.f / 60); // 0.5 s, past the 0.4 s it takes
        EXPECT_FLOAT_EQ(button.transform().localScale().x, 1);
        button.setActive(false);
    }
}

} // namespace sd::test
