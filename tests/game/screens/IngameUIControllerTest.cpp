/*
 * Feeds the play HUD with game states, scores and key presses, then checks which panels are active
 * and what the labels say. States arrive by a direct OnGameStateChange call or through a
 * GameController's OnStateChange event. Escape travels the other way: the HUD changes the
 * controller's state, and the resulting event switches the panels. The remaining tests fill
 * captions from a language pack and check that the HUD template has its references wired.
 */
#include "game/screens/IngameUIController.h"

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/GameController.h"
#include "game/screens/IngameMultilang.h"
#include "game/screens/PowerBar.h"

#include <gmock/gmock.h>

using namespace sd;
using namespace sd::test;

namespace {

// Builds the HUD by hand from bare objects, so the panel tests do not depend on the template's
// layout.
class IngameUITest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        player = &makePlayer();
        GameObject& root = GameObject::create("UIs");
        hud = &root.addComponent<IngameUIController>();
        auto panel = [&](const char* name) {
            return Ref<GameObject>(GameObject::create(name, &root.transform()));
        };
        hud->simulating = panel("Simulating");
        hud->pause = panel("Pause");
        hud->endgame = panel("Endgame");
        hud->groupBottomPropPlacing = panel("PropsGroup");
        hud->groupBottomSimulating = panel("SimulatingGroup");
        // The bar, the choice grid and both score labels sit under the simulating panel. Hiding
        // that panel hides them while their own active flag stays as it was, which is why the
        // tests read activeSelf.
        hud->pBar = Ref<PowerBar>(make<PowerBar>("PowerBar", hud->simulating.get()));
        hud->buttonGrid = Ref<UIGrid>(make<UIGrid>("ChoiceGrid", hud->simulating.get()));
        hud->simulatingGrid = Ref<UIGrid>(make<UIGrid>("SimulatingGrid", hud->groupBottomSimulating.get()));
        hud->lbScore = Ref<UILabel>(make<UILabel>("Score", hud->simulating.get()));
        hud->lbBest = Ref<UILabel>(make<UILabel>("Best", hud->simulating.get()));
        // The frame runs after the references are set, so start-up work done in it finds a wired
        // controller.
        engine.frame(1.f / 60);
    }

    PlayerPersistentData* player = nullptr;
    IngameUIController* hud = nullptr;
};

// One expected outcome: the state to enter and the active flag of each panel afterwards. The rows
// below fill it by position, so reordering the fields would silently change their meaning.
struct Layout {
    GAMESTATE state;
    bool hud, pause, results, propsGroup, simulatingGroup, choiceGrid;
};

class PanelSwitching : public IngameUITest, public ::testing::WithParamInterface<Layout> {};

// Each state follows PREGAME_PROPS, so "unchanged" columns read as the prop view left them.
TEST_P(PanelSwitching, ShowsThePanelsOfEachState) {
    // In the PAUSE row, for example, the props group is still on and the choice grid still off
    // because this call left them so, not because PAUSE sets them.
    hud->OnGameStateChange(GAMESTATE::PREGAME_PROPS);
    hud->OnGameStateChange(GetParam().state);
    EXPECT_EQ(hud->simulating->activeSelf(), GetParam().hud);
    EXPECT_EQ(hud->pause->activeSelf(), GetParam().pause);
    EXPECT_EQ(hud->endgame->activeSelf(), GetParam().results);
    EXPECT_EQ(hud->groupBottomPropPlacing->activeSelf(), GetParam().propsGroup);
    EXPECT_EQ(hud->groupBottomSimulating->activeSelf(), GetParam().simulatingGroup);
    EXPECT_EQ(hud->buttonGrid->gameObject().activeSelf(), GetParam().choiceGrid);
    // Holds in each state, even where the surrounding panel is hidden.
    EXPECT_TRUE(hud->pBar->gameObject().activeSelf());
}

// The PREGAME_PROPS row enters the same state twice, so it also shows that a repeated state keeps
// the layout.
INSTANTIATE_TEST_SUITE_P(
    States, PanelSwitching,
    ::testing::Values(Layout{GAMESTATE::PREGAME_READY, true, false, false, false, false, true},
                      Layout{GAMESTATE::PREGAME_PROPS, true, false, false, true, false, false},
                      Layout{GAMESTATE::SIMULATING, true, false, false, false, true, false},
                      Layout{GAMESTATE::POSTGAME, false, false, true, true, false, false},
                      Layout{GAMESTATE::PAUSE, false, true, false, true, false, false},
                      Layout{GAMESTATE::JUST_LOADED, true, false, false, true, false, false}));

TEST_F(IngameUITest, StatesDrivePowerBarLayouts) {
    hud->OnGameStateChange(GAMESTATE::PREGAME_PROPS);
    // A value other than 0 is needed first, or the reset by PREGAME_READY could not be told from a
    // bar that never moved.
    hud->pBar->setValue(0.5f);
    hud->OnGameStateChange(GAMESTATE::PREGAME_READY);
    EXPECT_EQ(hud->pBar->Value(), 0);
}

TEST_F(IngameUITest, APauseInTheMiddleOfAHoldEndsItWithoutALaunch) {
    // The fixture leaves this reference empty. It is filled here because this test lets the bar
    // run.
    hud->pBar->imageSprite = Ref<UISprite>(make<UISprite>("Fill", &hud->pBar->gameObject()));
    hud->OnGameStateChange(GAMESTATE::PREGAME_READY);
    hud->pBar->dismountDown();
    for (int i = 0; i < 10; ++i)
        engine.frame(1.f / 60);
    // Stops the test if the bar never rose, since the final check for 0 would then prove nothing.
    ASSERT_GT(hud->pBar->Value(), 0);

    hud->OnGameStateChange(GAMESTATE::PAUSE); // the release comes while the bar is hidden
    hud->OnGameStateChange(GAMESTATE::PREGAME_READY);
    // Ten more frames would let a hold that survived the pause raise the value again.
    for (int i = 0; i < 10; ++i)
        engine.frame(1.f / 60);
    EXPECT_FALSE(hud->pBar->down);
    EXPECT_EQ(hud->pBar->Value(), 0) << "the bar waits for a new hold";
}

TEST_F(IngameUITest, BestScoreOfTheLevelInNormalMode) {
    // The best is higher than the score shown next, so a label fed from the wrong number is
    // noticed.
    player->setBestScore(0, 4200);
    hud->ShowScore(1234);
    EXPECT_EQ(hud->lbScore->text, "1234");
    EXPECT_EQ(hud->lbBest->text, "4200");
}

TEST_F(IngameUITest, BestScoreOfThePlayedMapInEditorMode) {
    // Editor mode changes where the best score comes from: the saved data of the current map
    // instead of the player's level record.
    GameData::gameMode = GameMode::EDITOR;
    LevelEditor other;
    other.id = 1;
    other.bestScore = 900;
    LevelEditor played;
    played.id = 2;
    played.bestScore = 7777;
    // The played map is second on purpose. A lookup that took the first entry would show 900
    // instead of 7777.
    GameDataEditorMode::WriteLevelEditorData({other, played});
    player->setBestScore(0, 4200); // the normal-mode best never shows for a map

    GameDataEditorMode::id_level_current = 2;
    hud->ShowScore(10);
    EXPECT_EQ(hud->lbBest->text, "7777");
    // No saved map has id 5, so the label falls back to 0 and does not keep the 7777 of the
    // previous call.
    GameDataEditorMode::id_level_current = 5;
    hud->ShowScore(10);
    EXPECT_EQ(hud->lbBest->text, "0");
}

// A controller whose object stays inactive: only its state and its state event take part.
TEST_F(IngameUITest, EscapePausesAndResumes) {
    GameObject& holder = GameObject::create("Inactive");
    holder.setActive(false);
    GameController& gc = make<GameController>("GameController", &holder);
    hud->gameController = Ref<GameController>(gc);
    // The link is made by hand in both directions: gameController carries the HUD's requests, this
    // listener brings the new state back. It must be in place before the first setState, or the
    // HUD would miss SIMULATING.
    gc.OnStateChange.add(this, [this](GAMESTATE state) { hud->OnGameStateChange(state); });
    gc.setState(GAMESTATE::SIMULATING);
    // Press and release each get their own input step and frame, so the next call counts as a new
    // press.
    auto escape = [&] {
        Input::injectKey(Key::Escape, true);
        Input::beginFrame();
        engine.frame(1.f / 60);
        Input::injectKey(Key::Escape, false);
        Input::beginFrame();
        engine.frame(1.f / 60);
    };

    escape();
    EXPECT_EQ(gc.State(), GAMESTATE::PAUSE);
    EXPECT_TRUE(hud->pause->activeSelf());
    EXPECT_FALSE(hud->simulating->activeSelf());
    // The same key resumes, returning to SIMULATING, the state in which the pause began.
    escape();
    EXPECT_EQ(gc.State(), GAMESTATE::SIMULATING);
    EXPECT_TRUE(hud->simulating->activeSelf());
    gc.setState(GAMESTATE::POSTGAME);
    escape(); // the results cannot be paused
    EXPECT_EQ(gc.State(), GAMESTATE::POSTGAME);
    Input::reset();
}

TEST_F(ScreensTest, FollowsTheControllersEventsUntilDestroyed) {
    GameObject& holder = GameObject::create("Inactive");
    holder.setActive(false);
    GameController& gc = make<GameController>("GameController", &holder);
    // The instance is set before the HUD is created, because the HUD finds its controller through
    // it and subscribes by itself.
    GameController::instance = Ref<GameController>(gc);
    IngameUIController& hud = make<IngameUIController>("UIs");
    // Just the two references that the checks read are filled in here.
    hud.pause = Ref<GameObject>(GameObject::create("Pause", &hud.transform()));
    hud.lbScore = Ref<UILabel>(make<UILabel>("Score", &hud.gameObject()));
    engine.frame(1.f / 60);
    EXPECT_EQ(hud.gameController.get(), &gc);

    gc.setState(GAMESTATE::PAUSE);
    EXPECT_TRUE(hud.pause->activeSelf());
    // Raises the event directly without scoring anything, so this tests the subscription alone.
    gc.score.OnScoreChange(4321);
    EXPECT_EQ(hud.lbScore->text, "4321");

    GameObject::destroy(hud.gameObject());
    // Destruction has taken effect after this frame. A listener left in either list would later be
    // called on a dead object.
    engine.frame(1.f / 60);
    EXPECT_EQ(gc.OnStateChange.size(), 0u);
    EXPECT_EQ(gc.score.OnScoreChange.size(), 0u);
}

TEST(IngameMultilangTest, FillsCaptionsFromThePack) {
    // There is no fixture here, so the test creates the engine itself before it makes any objects.
    Engine engine;
    IngameMultilang& lang = GameObject::create("Lang").addComponent<IngameMultilang>();
    auto label = [](const char* name, const char* text) {
        UILabel& l = GameObject::create(name).addComponent<UILabel>();
        l.text = text;
        return Ref<UILabel>(l);
    };
    lang.lbScore = label("ScoreCaption", "");
    lang.lbDismount = label("DismountCaption", "");
    // The pack has no "nextpose" entry, so this caption must keep its text and the missing key
    // must be logged.
    lang.lbPose = label("PoseCaption", "kept");
    lang.lbKeys = label("Keys", "");
    // The hint names the actions, not the pause panel's title ("Pausiert").
    Json pack = {{"score", "Punkte"},
                 {"dismount", "Abspringen"},
                 {"pause", "Pausiert"},
                 {"keyhint", "Leertaste: Absprung   Esc: Pause"}};

    LogCapture log;
    lang.ChangeLanguage(pack);
    // The score caption gets a colon that is not in the pack, while the others are copied
    // unchanged.
    EXPECT_EQ(lang.lbScore->text, "Punkte:");
    EXPECT_EQ(lang.lbDismount->text, "Abspringen");
    EXPECT_EQ(lang.lbPose->text, "kept");
    EXPECT_EQ(lang.lbKeys->text, "Leertaste: Absprung   Esc: Pause");
    EXPECT_THAT(log.lines(), ::testing::Contains(::testing::HasSubstr("nextpose")));

    // A pack that is not a JSON object changes nothing.
    lang.ChangeLanguage(Json("not a pack"));
    EXPECT_EQ(lang.lbScore->text, "Punkte:");
}

} // namespace

namespace {

TEST_F(ScreensTest, TheHudTemplateWiresEveryPanelAndCaption) {
    // The capture starts before the template is instantiated, because references that fail to
    // resolve are reported during that step.
    LogCapture log;
    GameObject* root = instantiate("UI/IngameHUD");
    ASSERT_NE(root, nullptr);
    engine.frame(1.f / 60);
    EXPECT_THAT(log.lines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("not found"))));

    auto& hud = *root->getComponent<IngameUIController>();
    // Collects the references as plain flags, so a failure says that one is empty but not which.
    for (bool set : {bool(hud.pBar), bool(hud.groupBottomPropPlacing), bool(hud.groupBottomSimulating),
                     bool(hud.simulating), bool(hud.pause), bool(hud.endgame), bool(hud.endgameController),
                     bool(hud.lbScore), bool(hud.lbBest), bool(hud.buttonGrid), bool(hud.simulatingGrid)})
        EXPECT_TRUE(set);
    // An assertion, because the bar's dismount object is dereferenced further down.
    ASSERT_TRUE(hud.pBar->imageSprite && hud.pBar->dismount && hud.pBar->reset && hud.pBar->ready);

    Json pack = Json::object();
    // Each value is its own key in angle brackets, so a caption on the wrong label is easy to
    // recognise. A new caption needs its key here too, as a missing key is logged and the log must
    // stay empty.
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
                            "keyhint",
                            "buylevel",
                            "novideo"})
        pack[key] = std::string("<") + key + ">";
    // A second capture keeps messages from loading apart from those of the language change.
    LogCapture captions;
    hud.iMultilang->ChangeLanguage(pack);
    EXPECT_THAT(captions.lines(), ::testing::IsEmpty()); // every caption label is wired
    EXPECT_EQ(hud.pBar->dismount->getComponentInChildren<UILabel>()->text, "<dismount>");

    // Enters a playing state first, so that the endgame panel is seen going from hidden to shown.
    hud.OnGameStateChange(GAMESTATE::PREGAME_READY);
    EXPECT_TRUE(hud.simulating->activeSelf());
    EXPECT_FALSE(hud.endgame->activeSelf());
    hud.OnGameStateChange(GAMESTATE::POSTGAME);
    EXPECT_TRUE(hud.endgame->activeSelf());
}

} // namespace
