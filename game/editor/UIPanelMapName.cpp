/*
 * Refreshes the panel each time it is enabled: it copies in the editor's map name and settles in
 * one flag, play, whether the map may be started. That flag picks which of the two play objects is
 * visible, and a click on play checks it again. Click handlers are added in start with this
 * component as their owner, and onDestroy removes them by that same owner.
 */
#include "game/editor/UIPanelMapName.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/MapPlay.h"
#include "game/progress/GameFlowData.h"
#include "game/screens/ShopCoinUI.h"
#include "game/services/AdsControllerEditor.h"
#include "game/startup/LoadUIAsync.h"

namespace sd {

SD_COMPONENT(UIPanelMapName);

namespace {

// Gives null both for an unset object and for one without a button, so callers need only one test.
// The play buttons are held as objects because onEnable switches the whole object on or off.
UIButton* panelButton(const Ref<GameObject>& object) {
    return object ? object->getComponent<UIButton>() : nullptr;
}

void stopEditorAdCountdown() {
    if (AdsControllerEditor::instance) AdsControllerEditor::instance->ResetCountTime();
}

} // namespace

void UIPanelMapName::reflect(Fields<UIPanelMapName>& f) {
    f.field("panelName", &UIPanelMapName::panelName, "the naming panel")
        .field("nameMap", &UIPanelMapName::nameMap)
        .field("btnNonePlay", &UIPanelMapName::btnNonePlay, "the dimmed play button")
        .field("btnPlay", &UIPanelMapName::btnPlay)
        .field("warningLabel", &UIPanelMapName::warningLabel)
        .field("buttonRename", &UIPanelMapName::buttonRename)
        .field("buttonMainMenu", &UIPanelMapName::buttonMainMenu)
        .field("buttonExit", &UIPanelMapName::buttonExit);
}

void UIPanelMapName::start() {
    if (UIButton* button = panelButton(btnPlay)) button->onClick.add(this, [this] { OnClickPlay(); });
    // The dimmed button shares the handler; it does nothing there because it is shown only while
    // play is false.
    if (UIButton* button = panelButton(btnNonePlay)) button->onClick.add(this, [this] { OnClickPlay(); });
    if (buttonRename) buttonRename->onClick.add(this, [this] { OnClickRename(); });
    if (buttonMainMenu) buttonMainMenu->onClick.add(this, [this] { OnClickMainMenu(); });
    if (buttonExit) buttonExit->onClick.add(this, [this] { OnClickExit(); });
}

void UIPanelMapName::onDestroy() {
    for (UIButton* button : {panelButton(btnPlay), panelButton(btnNonePlay), buttonRename.get(),
                             buttonMainMenu.get(), buttonExit.get()})
        if (button) button->onClick.remove(this);
}

void UIPanelMapName::onEnable() {
    GameEditorController* editor = GameEditorController::instate.get();
    if (nameMap && editor) nameMap->text = editor->nameLevelCurrent;
    // Without an editor play is false too, so the warning shows. The collider flag is read only
    // here, so it must be up to date before the panel is enabled: flag true gives play false, the
    // dimmed button and the warning.
    play = editor && !editor->GetFlagCollider();
    if (btnNonePlay) btnNonePlay->setActive(!play);
    if (warningLabel) warningLabel->setActive(!play);
    if (btnPlay) btnPlay->setActive(play);
}

void UIPanelMapName::OnClickPlay() {
    if (!play) return;
    stopEditorAdCountdown();
    GameEditorController* editor = GameEditorController::instate.get();
    if (editor) MapPlay::start(editor->idLevelCurrent);
}

void UIPanelMapName::OnClickRename() {
    if (panelName) panelName->setActive(true);
    // Hides only this panel; the map stays open behind it, which is what makes UIPanelName treat
    // the entered name as a rename.
    gameObject().setActive(false);
}

void UIPanelMapName::OnClickMainMenu() {
    if (Ref<GameFlowData> data = GameFlowData::instance()) data->loadLevelsList = false;
    if (Ref<ShopCoinUI> coins = ShopCoinUI::instance()) coins->SetCoin(true);
    stopEditorAdCountdown();
    if (LoadUIAsync::instance) LoadUIAsync::instance->LoadMenu();
    gameObject().setActive(false);
}

void UIPanelMapName::OnClickExit() { gameObject().setActive(false); }

} // namespace sd
