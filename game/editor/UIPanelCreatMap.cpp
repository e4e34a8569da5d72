/*
 * Runs the panel around an open map: palette buttons, editing tools, the zoom slider and the tab
 * that slides the two lists in and out. Most clicks are handed straight to GameEditorController,
 * which is looked up at each use and may be absent. Every frame, update reads the undo and redo
 * depths and the camera back into the controls. The tab walks through a fixed cycle of four steps,
 * each locking it with isTab until a delayed call releases it.
 */
#include "game/editor/UIPanelCreatMap.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/UIMainGame.h"
#include "game/editor/UIPanelBonusItem.h"
#include "game/services/AdsControllerEditor.h"
#include "game/services/PelmoraBridge.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(UIPanelCreatMap);

namespace {

GameEditorController* editor() { return GameEditorController::instate.get(); }

// Null when the controller, its camera object or the Camera component is missing, so callers need
// just one test.
Camera* editorCamera() {
    GameEditorController* controller = editor();
    return controller && controller->mainCamera ? controller->mainCamera->getComponent<Camera>() : nullptr;
}

} // namespace

void UIPanelCreatMap::reflect(Fields<UIPanelCreatMap>& f) {
    f.field("btnTab", &UIPanelCreatMap::btnTab, "the palette's tab")
        .field("listRuvavade", &UIPanelCreatMap::listRuvavade, "the doll list")
        .field("listItem", &UIPanelCreatMap::listItem, "the object list")
        .field("panelRealize", &UIPanelCreatMap::panelRealize, "shown after a save")
        .field("tweenPosStick", &UIPanelCreatMap::tweenPosStick)
        .field("tweenPosItem", &UIPanelCreatMap::tweenPosItem)
        .field("tweenRoTab", &UIPanelCreatMap::tweenRoTab, "turns the tab's arrow")
        .field("tweenPosTab", &UIPanelCreatMap::tweenPosTab)
        .field("btnRotate", &UIPanelCreatMap::btnRotate)
        .field("btnDuplicate", &UIPanelCreatMap::btnDuplicate)
        .field("btnDelete", &UIPanelCreatMap::btnDelete)
        .field("sliderOrthor", &UIPanelCreatMap::sliderOrthor, "the zoom slider")
        .field("itemButtons", &UIPanelCreatMap::itemButtons, "by template index")
        .field("dollButtons", &UIPanelCreatMap::dollButtons, "by doll id")
        .field("buttonUndo", &UIPanelCreatMap::buttonUndo)
        .field("buttonRedo", &UIPanelCreatMap::buttonRedo)
        .field("buttonSave", &UIPanelCreatMap::buttonSave)
        .field("buttonMaps", &UIPanelCreatMap::buttonMaps, "back to the map list")
        .field("bonusButtons", &UIPanelCreatMap::bonusButtons, "open the bonus-item panel")
        .field("pos_stick_1", &UIPanelCreatMap::pos_stick_1, "doll list in")
        .field("pos_stick_2", &UIPanelCreatMap::pos_stick_2, "doll list out")
        .field("pos_item_1", &UIPanelCreatMap::pos_item_1, "object list in")
        .field("pos_item_2", &UIPanelCreatMap::pos_item_2, "object list out")
        .field("pos_tab_0", &UIPanelCreatMap::pos_tab_0, "tab with both lists in")
        .field("pos_tab_1", &UIPanelCreatMap::pos_tab_1, "tab with the objects out")
        .field("pos_tab_2", &UIPanelCreatMap::pos_tab_2, "tab with both lists out")
        .field("slideTime", &UIPanelCreatMap::slideTime, "seconds")
        .field("zoomMin", &UIPanelCreatMap::zoomMin, "camera half height at the slider's left end")
        .field("zoomMax", &UIPanelCreatMap::zoomMax, "camera half height at the slider's right end");
}

void UIPanelCreatMap::awake() {
    if (!instance) instance = Ref<UIPanelCreatMap>(*this);
}

void UIPanelCreatMap::start() {
    // The position in the list is the number handed to the editor: itemButtons[3] creates template
    // 3. An empty slot is skipped but still counts, so leaving one out does not shift the others.
    for (std::size_t i = 0; i < itemButtons.size(); ++i)
        if (itemButtons[i])
            itemButtons[i]->onClick.add(this, [i] {
                if (editor()) editor()->CreatItem(int(i));
            });
    for (std::size_t i = 0; i < dollButtons.size(); ++i)
        if (dollButtons[i])
            dollButtons[i]->onClick.add(this, [i] {
                if (editor()) editor()->AddDoll(int(i));
            });
    // Connects a button to a member function of this panel, with this as the owner so that
    // onDestroy can remove it. Unassigned buttons are passed over.
    auto bind = [this](const Ref<UIButton>& button, void (UIPanelCreatMap::*action)()) {
        if (button) button->onClick.add(this, [this, action] { (this->*action)(); });
    };
    bind(btnTab, &UIPanelCreatMap::OnClickBtnTab);
    bind(btnDuplicate, &UIPanelCreatMap::OnClicBtnDuplicate);
    bind(btnDelete, &UIPanelCreatMap::OnClickBtnDelete);
    bind(btnRotate, &UIPanelCreatMap::OnClickRotate);
    bind(buttonSave, &UIPanelCreatMap::OnClickBtnRealize);
    if (buttonUndo)
        buttonUndo->onClick.add(this, [] {
            if (editor()) editor()->Undo();
        });
    if (buttonRedo)
        buttonRedo->onClick.add(this, [] {
            if (editor()) editor()->Redo();
        });
    if (buttonMaps)
        buttonMaps->onClick.add(this, [] {
            // The map is closed before the list is shown, and showing the list rebuilds its rows
            // from the index.
            if (editor()) editor()->CloseMap();
            if (UIMainGame::instance) UIMainGame::instance->PanelGridLevelActive();
        });
    for (const Ref<UIButton>& button : bonusButtons)
        if (button)
            button->onClick.add(this, [] {
                if (UIMainGame::instance) UIMainGame::instance->PanelBonusItemActive();
            });
    if (sliderOrthor) sliderOrthor->onValueChanged.add(this, [this](float value) { OnChangeOrthor(value); });
}

// Runs each time the panel is shown. The bonus panel may be hidden at this point, so its own
// onEnable cannot be counted on to update the palette's locks; refresh is called on it directly.
void UIPanelCreatMap::onEnable() {
    if (AdsControllerEditor::instance) AdsControllerEditor::instance->SetCountTime(true);
    Log::debug("Set count time ads spam");
    // The palette's locks show the bonus objects of the map just opened.
    if (UIMainGame::instance && UIMainGame::instance->panelBonusItem)
        if (auto* bonus = UIMainGame::instance->panelBonusItem->getComponent<UIPanelBonusItem>())
            bonus->refresh();
    if (PelmoraBridge::instance && !PelmoraBridge::instance->isShowAudioAd)
        PelmoraBridge::instance->ShowAudioAdEditor();
}

void UIPanelCreatMap::OnClickBtnRealize() {
    GameEditorController* controller = editor();
    // With no open map nothing is saved, and the panel that follows a save stays closed.
    if (!controller || !controller->hasMap()) return;
    controller->SaveGame();
    if (panelRealize) panelRealize->setActive(true);
}

void UIPanelCreatMap::OnClicBtnDuplicate() {
    if (editor()) editor()->DuplicateItem();
}

void UIPanelCreatMap::OnClickBtnDelete() {
    if (editor()) editor()->DeleteItem();
}

void UIPanelCreatMap::OnClickRotate() {
    if (editor()) editor()->RotateItem();
}

// Maps the slider's 0 to 1 evenly onto the camera's half height: with limits of 4 and 12, a value
// of 0.25 gives 6.
void UIPanelCreatMap::OnChangeOrthor(float value) {
    if (Camera* camera = editorCamera()) camera->orthographicSize = zoomMin + (zoomMax - zoomMin) * value;
}

// Undo and redo can be clicked only while there are steps to take. The slider value is the inverse
// of OnChangeOrthor and has to stay so: with limits of 4 and 12, a size of 6 gives 0.25, and 14 is
// clamped to 1. Limits that are equal or reversed are skipped, which also avoids dividing by zero.
void UIPanelCreatMap::update() {
    GameEditorController* controller = editor();
    if (!controller) return;
    if (buttonUndo) buttonUndo->setInteractable(controller->undoDepth() > 0);
    if (buttonRedo) buttonRedo->setInteractable(controller->redoDepth() > 0);
    // The wheel and the pinch zoom too: the slider shows where the camera is.
    if (Camera* camera = editorCamera(); camera && sliderOrthor && zoomMax > zoomMin)
        sliderOrthor->setValue(
            std::clamp((camera->orthographicSize - zoomMin) / (zoomMax - zoomMin), 0.f, 1.f));
}

// The callbacks capture this or are registered under it, so each list and single button connected
// in start has to appear here too. A button added there needs its removal here.
void UIPanelCreatMap::onDestroy() {
    if (instance.get() == this) instance = nullptr;
    for (const std::vector<Ref<UIButton>>* list : {&itemButtons, &dollButtons, &bonusButtons})
        for (const Ref<UIButton>& button : *list)
            if (button) button->onClick.remove(this);
    for (const Ref<UIButton>& button :
         {btnTab, btnDuplicate, btnDelete, btnRotate, buttonUndo, buttonRedo, buttonSave, buttonMaps})
        if (button) button->onClick.remove(this);
    if (sliderOrthor) sliderOrthor->onValueChanged.remove(this);
}

void UIPanelCreatMap::OnClickBtnTab() { Tab(); }

// Cycles through four states, written as tabItem and tabRuvavade: false/false opens the objects,
// true/false opens the dolls, true/true hides the dolls, false/true hides the objects and returns
// to the start. The pair serves as a step counter; what is actually out is kept in isTabItemOpen
// and isTabRuvavadeOpen.
void UIPanelCreatMap::Tab() {
    // A tap during a running step is dropped, so two steps never overlap.
    if (isTab) return;
    if (!tabItem && !tabRuvavade) {
        tabItem = true;
        TabItemOpen();
    } else if (tabItem && !tabRuvavade) {
        tabRuvavade = true;
        TabRuvavadeOpen();
    } else if (tabItem && tabRuvavade) {
        // Cleared although the object list is still out: false with tabRuvavade still true is the
        // one state that leads to the last step, hiding the objects.
        tabItem = false;
        TabRuvavadeHiden();
    } else {
        tabRuvavade = false;
        TabItemHiden();
    }
}

// Slides sideways from the present x; y and z are set to 0 at both ends, so the moved object has
// to lie on its parent's axis.
void UIPanelCreatMap::slide(TweenPosition* tween, float toX) {
    if (!tween) return;
    Vector3 at = tween->transform().localPosition();
    tween->setEnabled(true);
    // The same time is used for the delayed release of isTab, so the tab accepts taps again about
    // when the slide ends.
    tween->duration = slideTime;
    tween->from = {at.x, 0, 0};
    tween->to = {toX, 0, 0};
    tween->resetToBeginning();
    tween->playForward();
}

// Meant for the targets 0 and 180, where 180 - toZ is the opposite direction: turning to 180
// starts at 0, and turning to 0 starts at 180. A target of 90 would start at 90 and not move.
void UIPanelCreatMap::turnArrow(float toZ) {
    if (!tweenRoTab) return;
    tweenRoTab->setEnabled(true);
    tweenRoTab->duration = slideTime;
    tweenRoTab->from = {0, 0, 180 - toZ};
    tweenRoTab->to = {0, 0, toZ};
    tweenRoTab->resetToBeginning();
    tweenRoTab->playForward();
}

// Each step slides from where things are: a tap that comes before the last slide ended starts no jump.
void UIPanelCreatMap::TabItemOpen() {
    isTab = true;
    isTabItemOpen = true;
    slide(tweenPosItem.get(), pos_item_2);
    slide(tweenPosTab.get(), pos_tab_1);
    // Without this release isTab would stay set and Tab would ignore every later tap.
    invoke([this] { isTab = false; }, slideTime);
}

void UIPanelCreatMap::TabRuvavadeOpen() {
    isTab = true;
    isTabRuvavadeOpen = true;
    slide(tweenPosStick.get(), pos_stick_2);
    slide(tweenPosTab.get(), pos_tab_2);
    invoke(
        [this] {
            // The arrow turns after the slide, once both lists are out; the tab is released as the
            // turn begins, not when it ends.
            turnArrow(180);
            isTab = false;
        },
        slideTime);
}

// Puts the dolls away and brings the tab back to its place beside the objects, which stay out. The
// arrow keeps its direction, since one list is still open.
void UIPanelCreatMap::TabRuvavadeHiden() {
    isTab = true;
    isTabRuvavadeOpen = false;
    slide(tweenPosStick.get(), pos_stick_1);
    slide(tweenPosTab.get(), pos_tab_1);
    invoke([this] { isTab = false; }, slideTime);
}

void UIPanelCreatMap::TabItemHiden() {
    isTab = true;
    isTabItemOpen = false;
    slide(tweenPosTab.get(), pos_tab_0);
    slide(tweenPosItem.get(), pos_item_1);
    invoke(
        [this] {
            // Both lists are in again, so the arrow turns back to where it pointed before the
            // cycle began.
            turnArrow(0);
            isTab = false;
        },
        slideTime);
}

} // namespace sd
