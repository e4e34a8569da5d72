// The editor scene as shipped: the map list, its rows, the naming and map-name panels and the example map,
// driven through the components the buttons call.
#include "engine/input/Input.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "game/editor/DragObjectMove.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/ObjectChildren.h"
#include "game/editor/UIGirdLevel.h"
#include "game/editor/UILevelGame.h"
#include "game/editor/UIMainGame.h"
#include "game/editor/UIMapShare.h"
#include "game/editor/UIPanelBonusItem.h"
#include "game/editor/UIPanelCreatMap.h"
#include "game/editor/UIPanelMapName.h"
#include "game/editor/UIPanelName.h"
#include "game/startup/LoadUIAsync.h"
#include "support/FreshPlayerData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sd {
namespace {

using Store = GameDataEditorMode;

// Fixture with its own engine and player data for each test. The store has to be filled before
// openEditor(), since the list builds its rows from it when the scene loads.
class MapList : public ::testing::Test {
protected:

    // Maps 1..n named "Map <id>"; no example map.
    void storeMaps(int n) {
        // Marks the example map as already seeded, so that opening the editor adds no extra row.
        Store::setIsLoadMapExample(1);
        for (int id = 1; id <= n; ++id) {
            LevelEditor map;
            map.id = id;
            map.name = "Map " + std::to_string(id);
            // A score that follows from the id shows whether a row or record belongs to the
            // expected map.
            map.bestScore = id * 100;
            Store::WriteLevelEditor(map);
        }
        // This is the id the next new map will get, so it must lie beyond the ids stored above.
        Store::setLevelCurrent(n + 1);
    }
    // Runs a few frames after loading so that the list exists before a test touches it. Calling it
    // again loads the scene anew and points list at the new instance.
    void openEditor() {
        ASSERT_TRUE(engine.scenes().loadNow("editor"));
        engine.run(3);
        list = UIGirdLevel::instance.get();
        ASSERT_NE(list, nullptr);
    }
    // Ids in the order the rows stand on screen, which lets a test check order, additions and
    // removals in one comparison.
    std::vector<int> idsTopDown() const {
        std::vector<int> ids;
        for (UILevelGame* row : list->rowsTopDown())
            ids.push_back(row->idUI);
        return ids;
    }
    // Returns null if the map has no row. The tests look a row up again after each change instead
    // of keeping the pointer.
    UILevelGame* row(int id) const {
        for (UILevelGame* r : list->rowsTopDown())
            if (r->idUI == id) return r;
        return nullptr;
    }
    // An unset reference gives null, as does an object without the component, so a test can check
    // one pointer for both cases.
    template <typename T> static T* panel(const Ref<GameObject>& object) {
        return object ? object->getComponent<T>() : nullptr;
    }
    // Fills in the naming panel and confirms it. The panel must already be showing. It creates a
    // map when opened from the list and renames the current one when a map is open.
    void typeName(const std::string& text) {
        auto* naming = panel<UIPanelName>(UIMainGame::instance->panelName);
        ASSERT_TRUE(naming && naming->gameObject().activeInHierarchy());
        naming->inputField->setValue(text);
        naming->OnClickYesButton();
        engine.run(1);
    }

    Engine engine;
    test::FreshPlayerData player;
    UIGirdLevel* list = nullptr;
};

TEST_F(MapList, ShowsTheMapsNewestFirstWithoutTheDeletedOne) {
    storeMaps(3);
    // Index 1 is map 2. Writing it back with the same id replaces its record and adds no other.
    LevelEditor gone = Store::GetLevelEditor()[1];
    gone.isDelete = true;
    Store::WriteLevelEditor(gone);
    openEditor();
    EXPECT_EQ(idsTopDown(), (std::vector<int>{3, 1}));
    // Rows start at y 320 and stand 335 apart. With map 2 deleted, map 1 moves into the second
    // place at -15, and the end marker follows two rows down at -350.
    EXPECT_EQ(row(3)->transform().localPosition().y, 320);
    EXPECT_EQ(row(1)->transform().localPosition().y, 320 - 335);
    EXPECT_EQ(list->limitDown, 670);
    EXPECT_EQ(list->finalList->transform().localPosition().y, 320 - 670);
    EXPECT_EQ(row(3)->nameLevel->text, "Name: Map 3");
    EXPECT_EQ(row(3)->scoreLevel->text, "Best Score: 300");
    EXPECT_EQ(UIMainGame::instance->shownPanel(), "list");
}

TEST_F(MapList, ANewMapGoesOnTopTheOthersMoveDownAndTheListScrollsBackUp) {
    storeMaps(3);
    openEditor();
    // The resting position is read before scrolling, so the test does not depend on its value.
    float top = list->scrollRect->content->transform().localPosition().y;
    list->scrollRect->dragBy({0, -400});
    engine.run(1);
    // Makes sure the drag really moved the list. If it had not, the check that the list returns to
    // the top would prove nothing.
    ASSERT_NE(list->scrollRect->content->transform().localPosition().y, top);
    // The spaces around the name are there to be trimmed. No frame runs before the checks, so the
    // row, the positions and the scroll must all be updated by this call. Map 1 ends three rows
    // down, at 320 - 1005 = -685.
    list->CreatNewLevel("  Jump ");
    EXPECT_EQ(idsTopDown(), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(row(4)->transform().localPosition().y, 320);
    EXPECT_EQ(row(1)->transform().localPosition().y, 320 - 3 * 335);
    EXPECT_EQ(list->limitDown, 4 * 335);
    EXPECT_EQ(list->finalList->transform().localPosition().y, 320 - 4 * 335);
    EXPECT_EQ(list->scrollRect->content->transform().localPosition().y, top);
    EXPECT_EQ(Store::GetLevelEditor().back().name, "Jump");
    EXPECT_EQ(Store::levelCurrent(), 5);
}

// Follows the whole path from the list's button through the naming panel to the open editor. One
// map is stored, so the new one gets id 2. A blank name is accepted here with a substitute,
// whereas renaming ignores it.
TEST_F(MapList, TheNamingPanelMakesANewMapAndOpensIt) {
    storeMaps(1);
    openEditor();
    list->OnClickNewLevel();
    engine.run(1);
    typeName("   ");
    // A name of only spaces is stored as "No Name".
    EXPECT_EQ(Store::GetLevelEditor().back().name, "No Name");
    EXPECT_EQ(GameEditorController::instate->idLevelCurrent, 2);
    EXPECT_TRUE(GameEditorController::instate->hasMap());
    EXPECT_EQ(UIMainGame::instance->shownPanel(), "createMap");
    // Back on the list, the new map is the top row.
    UIMainGame::instance->PanelGridLevelActive();
    engine.run(1);
    EXPECT_EQ(idsTopDown(), (std::vector<int>{2, 1}));
}

TEST_F(MapList, DeletingTheMiddleRowMovesOnlyTheRowBelowUp) {
    storeMaps(3);
    // The content need not be a picture. The file just has to exist so that its removal can be
    // seen.
    ASSERT_TRUE(Store::WriteScreenShot(2, {1, 2, 3}));
    openEditor();
    // Map 1 slides from -350 up to -15 while map 3, above the gap, keeps its place. The positions
    // are final once the slide has ended, hence the frames below.
    row(2)->OnClickDeleteLevel();
    engine.run(60); // the slide ends
    EXPECT_EQ(idsTopDown(), (std::vector<int>{3, 1}));
    EXPECT_EQ(row(3)->transform().localPosition().y, 320);
    EXPECT_EQ(row(1)->transform().localPosition().y, 320 - 335);
    EXPECT_EQ(list->limitDown, 670);
    // The record stays in its slot, marked as deleted and not playable, with name and score
    // intact. Its screenshot is removed.
    LevelEditor stored = Store::GetLevelEditor()[1];
    EXPECT_TRUE(stored.isDelete);
    EXPECT_FALSE(stored.canPlay);
    EXPECT_EQ(stored.name, "Map 2");
    EXPECT_EQ(stored.bestScore, 200);
    EXPECT_FALSE(Store::ReadScreenShot(2));
}

TEST_F(MapList, RenamingTheOpenMapKeepsItsOtherFieldsAndIgnoresBlankNames) {
    storeMaps(2);
    openEditor();
    // With map 1 open, confirming the naming panel renames that map. The last check, that two maps
    // are stored, shows that no new one was made.
    row(1)->OnClickEditLevel();
    engine.run(1);
    ASSERT_EQ(UIMainGame::instance->shownPanel(), "createMap");
    panel<UIPanelName>(UIMainGame::instance->panelName)->gameObject().setActive(true);
    typeName("  \t ");
    EXPECT_EQ(Store::GetLevelEditor()[0].name, "Map 1");
    // Shown again because typeName() requires an active panel. The blank name before it must have
    // changed nothing.
    panel<UIPanelName>(UIMainGame::instance->panelName)->gameObject().setActive(true);
    typeName("Loop");
    LevelEditor renamed = Store::GetLevelEditor()[0];
    EXPECT_EQ(renamed.name, "Loop");
    EXPECT_EQ(renamed.bestScore, 100);
    // The editor keeps its own copy of the name, so the rename has to reach it as well as the
    // store.
    EXPECT_EQ(GameEditorController::instate->nameLevelCurrent, "Loop");
    EXPECT_EQ(Store::GetLevelEditor().size(), 2u);
}

TEST_F(MapList, TheMapNamePanelRefusesToPlayWhileObjectsOverlap) {
    storeMaps(1);
    openEditor();
    row(1)->OnClickEditLevel();
    engine.run(1);
    GameEditorController& editor = *GameEditorController::instate;
    // Two ramps at the same spot are sure to overlap. They get ids 1 and 2 because the map starts
    // empty.
    for (int id : {1, 2}) {
        editor.CreatItem(2);
        editor.objectWithId(id)->parent->transform().setPosition({-40, 0, 0}); // away from the doll
    }
    engine.run(2);
    ASSERT_TRUE(editor.GetFlagCollider());
    auto* mapName = panel<UIPanelMapName>(UIMainGame::instance->panelNameMap);
    ASSERT_NE(mapName, nullptr);
    // Stores the map as not playable, which UILevelGame::CanPlay reads further down.
    editor.SaveGame();
    // The panel decides whether the map can be played when it is shown, so it has to be opened
    // after the overlap is found.
    mapName->gameObject().setActive(true);
    EXPECT_FALSE(mapName->play);
    EXPECT_TRUE(mapName->warningLabel->activeSelf());
    EXPECT_TRUE(mapName->btnNonePlay->activeSelf());
    EXPECT_FALSE(mapName->btnPlay->activeSelf());
    // Called directly although the play button is hidden: the handler itself must refuse, not just
    // the display.
    mapName->OnClickPlay();
    EXPECT_FALSE(LoadUIAsync::instance->isLoading());
    EXPECT_FALSE(UILevelGame::CanPlay(1));

    mapName->OnClickExit();
    ObjectChildren& second = *editor.objectWithId(2);
    second.objectMove->ActiveMask(); // selected again, as a touch does after the save
    // The ramps are now 80 units apart. Since the map is not saved again, the panel must judge the
    // live objects, while the list goes by the stored flag and still refuses.
    second.parent->transform().setPosition({40, 0, 0});
    engine.run(3);
    ASSERT_FALSE(editor.GetFlagCollider());
    mapName->gameObject().setActive(true);
    EXPECT_TRUE(mapName->play);
    EXPECT_FALSE(mapName->warningLabel->activeSelf());
    EXPECT_TRUE(mapName->btnPlay->activeSelf());

    // Not saved since: on the list its dimmed play button says why it does not start.
    UIMainGame::instance->PanelGridLevelActive();
    engine.run(1);
    row(1)->OnClickPlayLevel();
    EXPECT_FALSE(LoadUIAsync::instance->isLoading());
    EXPECT_NE(UIMapShare::instance->message->text.find("Cannot play: objects of map 1 overlap"),
              std::string::npos);
}

// The store is left empty and unmarked here, so opening the editor seeds the example. It must then
// behave like a map the player made: an ordinary record, objects numbered from 1, and the next new
// map getting id 2.
TEST_F(MapList, TheExampleMapIsSeededOnceAsAnOrdinaryPlayableMap) {
    openEditor();
    ASSERT_EQ(idsTopDown(), (std::vector<int>{1}));
    LevelEditor example = Store::GetLevelEditor().front();
    EXPECT_EQ(example.name, "Stunt Park");
    EXPECT_TRUE(example.canPlay);
    EXPECT_EQ(example.bestScore, 0);
    EXPECT_EQ(row(1)->picture, "ImageExample/Stunt Park");
    std::vector<ObjectMapInfo> objects = Store::GetLevelEditorMap(1);
    const std::vector<int> kinds{1, 2, 6, 10, 9, 11}; // long ground, ramp, saw, bumper, barrel, fan
    ASSERT_EQ(objects.size(), kinds.size());
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // Ids run from 1 in the order of the kinds above, without gaps, as they would if the
        // objects had been placed by hand.
        EXPECT_EQ(objects[k].idObject, int(k) + 1);
        EXPECT_EQ(objects[k].idClassified, kinds[k]);
        EXPECT_TRUE(objects[k].isExist);
    }
    EXPECT_EQ(Store::levelCurrent(), 2);
    engine.run(10); // the template's instance is gone again
    for (Scene* scene : engine.scenes().loaded())
        EXPECT_TRUE(scene->findObjectsOfType<ObjectChildren>().empty());

    // Opened in the editor, nothing of it overlaps.
    row(1)->OnClickEditLevel();
    engine.run(3);
    EXPECT_TRUE(GameEditorController::instate->canPlay());

    // Deleted, it stays deleted when the editor opens again.
    UIMainGame::instance->PanelGridLevelActive();
    engine.run(1);
    row(1)->OnClickDeleteLevel();
    // Opens the scene a second time with the same player data. The list is empty, yet the deleted
    // record is still stored, and the example must not be seeded again beside it.
    openEditor();
    EXPECT_TRUE(idsTopDown().empty());
    EXPECT_EQ(Store::GetLevelEditor().size(), 1u);
}

TEST_F(MapList, AFileDroppedOnTheListIsImportedAndABadOneSaysWhy) {
    storeMaps(1);
    openEditor();
    UIMapShare& share = *UIMapShare::instance;
    // The exported file serves as the valid one to drop later, so the test needs no sample file of
    // its own.
    ASSERT_TRUE(share.Export(1));
    EXPECT_NE(share.message->text.find(UIMapShare::exportPath(1)), std::string::npos);
    // The drop is queued, then beginFrame() makes it current, then a frame lets the list act on
    // it. The order matters: a drop injected after beginFrame() would not be part of that frame.
    auto drop = [&](const std::string& path) {
        Input::injectDrop(path);
        Input::beginFrame();
        engine.run(1);
    };
    // A path with no file behind it. The message has to give the reason, and the list must keep
    // its one row.
    drop((player.dir / "nothing.sdmap").string());
    EXPECT_NE(share.message->text.find("Not done: cannot read"), std::string::npos);
    EXPECT_EQ(idsTopDown(), (std::vector<int>{1}));
    drop(UIMapShare::exportPath(1));
    // The import is a new map under the next free id, so the original stays. The name comes from
    // the file, which is why row 2 reads "Map 1".
    EXPECT_EQ(share.message->text, "Imported as map 2");
    EXPECT_EQ(idsTopDown(), (std::vector<int>{2, 1}));
    EXPECT_EQ(row(2)->nameLevel->text, "Name: Map 1");
    // Input is shared between tests, so whatever was injected is cleared before the next one.
    Input::reset();
}

TEST_F(MapList, ARefusalIsSaidWhollyInThePlayersLanguage) {
    // Set before the scene loads, so that everything the panels show is made in this language. It
    // is cleared again at the end because it would carry over into later tests.
    Locale::setOverride("German");
    storeMaps(1);
    openEditor();
    UIMapShare& share = *UIMapShare::instance;
    std::filesystem::path missing = player.dir / "nothing.sdmap", notAMap = player.dir / "notes.sdmap";
    // Both halves of the sentence must be translated: the opening and the reason after it. The
    // path is inserted unchanged.
    EXPECT_FALSE(share.Import(missing.string()));
    EXPECT_EQ(share.message->text, "Nicht möglich: " + missing.string() + " kann nicht gelesen werden");
    // Typed on the import panel and sent with Enter.
    ASSERT_TRUE(writeFileAtomically(notAMap, "shopping list"));
    // Opens the import panel. No field is clicked before the text is typed, so the panel must be
    // ready for typing as soon as it shows.
    share.buttonImport->onClick();
    // Gives each injection a frame of its own. The path has to be in the field before Enter
    // arrives, and pressing and releasing the key must be seen as two events.
    auto frameWith = [&](auto inject) {
        inject();
        Input::beginFrame();
        engine.run(1);
    };
    frameWith([&] { Input::injectText(notAMap.string()); });
    frameWith([] { Input::injectKey(Key::Enter, true); });
    frameWith([] { Input::injectKey(Key::Enter, false); });
    EXPECT_EQ(share.importMessage->text, "Nicht möglich: die Datei ist keine Kartendatei");
    // The panel stays open after a refusal, so the player can correct the path.
    EXPECT_TRUE(share.panelImport->activeSelf());
    Locale::setOverride("");
    Input::reset();
}

TEST_F(MapList, EachBonusItemStaysUnlockedForItsOwnMapOnly) {
    storeMaps(2);
    openEditor();
    row(1)->OnClickEditLevel();
    engine.run(1);
    UIMainGame::instance->PanelBonusItemActive();
    engine.run(1);
    auto* bonus = panel<UIPanelBonusItem>(UIMainGame::instance->panelBonusItem);
    ASSERT_NE(bonus, nullptr);
    // Before any unlock, item 1 shows its lock on the bonus panel and its reward mark on the
    // palette.
    EXPECT_TRUE(bonus->Lock1->activeSelf() && bonus->Reward1Creat->activeSelf());
    bonus->SelectItem(1);
    bonus->SelectItem(2); // an advertisement watched for each: both stay unlocked
    // One record per map holds the flags of its bonus items. Choosing item 2 must update the
    // record made for item 1, not add another or clear the first flag.
    ASSERT_EQ(Store::GetLevelItemPlusEditor().size(), 1u);
    ItemPlus stored = Store::GetLevelItemPlusEditor().front();
    EXPECT_TRUE(stored.itemBonus1 && stored.itemBonus2 && !stored.itemBonus3);
    EXPECT_FALSE(bonus->Lock1->activeSelf() || bonus->Lock2->activeSelf());
    EXPECT_FALSE(bonus->Lock1Creat->activeSelf() || bonus->Reward2Creat->activeSelf()); // the palette at once
    EXPECT_TRUE(bonus->Lock3->activeSelf() && bonus->Lock3Creat->activeSelf());

    // Another map opened in the same visit has all three locked.
    bonus->OnClickBtnExit();
    UIMainGame::instance->PanelGridLevelActive();
    engine.run(1);
    // Map 2 has no record of its own. The flags and locks left by map 1 have to be reset on
    // opening, or its items would appear unlocked here.
    row(2)->OnClickEditLevel();
    engine.run(1);
    EXPECT_TRUE(bonus->Lock1Creat->activeSelf() && bonus->Lock2Creat->activeSelf());
    EXPECT_FALSE(bonus->flag1 || bonus->flag2 || bonus->flag3);
}

TEST_F(MapList, ThePaletteTabStepsThroughFourStatesAndBack) {
    storeMaps(1);
    openEditor();
    row(1)->OnClickEditLevel();
    engine.run(1);
    UIPanelCreatMap& palette = *UIPanelCreatMap::instance;
    auto x = [](const Ref<GameObject>& object) { return object->transform().localPosition().x; };
    auto arrow = [&] { return palette.tweenRoTab->transform().localEulerAngles().z; };
    // What must hold once a tap's slide has ended: which lists are open, where both stand, and
    // which way the arrow points.
    struct Step {
        bool objects, dolls;
        float itemX, dollX;
        float arrowZ;
    };
    // The taps open the objects, add the dolls, close the dolls and then close the objects. States
    // one and three have the same lists open and differ in the arrow, which tells whether the next
    // tap opens or closes.
    const Step steps[] = {{true, false, palette.pos_item_2, palette.pos_stick_1, 0},
                          {true, true, palette.pos_item_2, palette.pos_stick_2, 180},
                          {true, false, palette.pos_item_2, palette.pos_stick_1, 180},
                          {false, false, palette.pos_item_1, palette.pos_stick_1, 0}};
    for (const Step& step : steps) {
        palette.OnClickBtnTab();
        // If this tap counted, each round would advance two states and the first comparison would
        // already fail.
        palette.OnClickBtnTab(); // a second tap while the lists slide is ignored
        engine.run(60);
        EXPECT_EQ(palette.isTabItemOpen, step.objects);
        EXPECT_EQ(palette.isTabRuvavadeOpen, step.dolls);
        EXPECT_FLOAT_EQ(x(palette.listItem), step.itemX);
        EXPECT_FLOAT_EQ(x(palette.listRuvavade), step.dollX);
        // Adding 360 before taking the remainder turns an angle such as -180 into 180, so either
        // way of writing the half turn passes.
        EXPECT_NEAR(std::fmod(arrow() + 360, 360), step.arrowZ, 0.01);
    }
    // Neither list may still be marked as sliding, or further taps would be ignored.
    EXPECT_FALSE(palette.tabItem || palette.tabRuvavade);

    // The zoom slider sets the camera's half height across its range, and follows the wheel.
    Camera& camera = *GameEditorController::instate->mainCamera->getComponent<Camera>();
    palette.OnChangeOrthor(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, palette.zoomMax);
    // Sets the camera directly, as a change made outside the slider. One frame later the slider
    // must have followed it to the low end, 0.
    camera.orthographicSize = palette.zoomMin;
    engine.run(1);
    EXPECT_FLOAT_EQ(palette.sliderOrthor->value(), 0);
}

} // namespace
} // namespace sd
