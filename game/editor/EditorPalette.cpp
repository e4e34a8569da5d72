/*
 * Connects the palette's buttons to the editor controller and keeps the undo and redo buttons in
 * step with the history. Handlers look the controller up at click time, so a click while there is
 * none leaves the map alone. Item and doll buttons pass on their list position, and the simple
 * tools are bound through member pointers. Handlers are registered under this component, which is
 * how onDestroy finds them again.
 */
#include "game/editor/EditorPalette.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/UIMainGame.h"
#include "game/services/AdsControllerEditor.h"

namespace sd {

SD_COMPONENT(EditorPalette);

namespace {

GameEditorController* editor() { return GameEditorController::instate.get(); }

} // namespace

void EditorPalette::reflect(Fields<EditorPalette>& f) {
    f.field("itemButtons", &EditorPalette::itemButtons, "by template index")
        .field("dollButtons", &EditorPalette::dollButtons, "by doll id")
        .field("buttonDuplicate", &EditorPalette::buttonDuplicate)
        .field("buttonDelete", &EditorPalette::buttonDelete)
        .field("buttonRotate", &EditorPalette::buttonRotate)
        .field("buttonUndo", &EditorPalette::buttonUndo)
        .field("buttonRedo", &EditorPalette::buttonRedo)
        .field("buttonSave", &EditorPalette::buttonSave)
        .field("buttonMaps", &EditorPalette::buttonMaps, "back to the map list")
        .field("panelRealize", &EditorPalette::panelRealize, "shown after a save");
}

void EditorPalette::start() {
    // The position in the list is the template index, so an empty slot is skipped without shifting
    // the rest: with slot 1 empty, slot 2 still creates template 2. Each handler captures its own
    // copy of i.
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
    // Takes only controller methods without arguments that return void; the handler keeps the
    // member pointer by value, as the parameter is gone by the time of a click.
    auto bind = [this](const Ref<UIButton>& button, void (GameEditorController::*action)()) {
        if (button)
            button->onClick.add(this, [action] {
                if (editor()) (editor()->*action)();
            });
    };
    bind(buttonDuplicate, &GameEditorController::DuplicateItem);
    bind(buttonDelete, &GameEditorController::DeleteItem);
    bind(buttonRotate, &GameEditorController::RotateItem);
    bind(buttonUndo, &GameEditorController::Undo);
    bind(buttonRedo, &GameEditorController::Redo);
    if (buttonSave) buttonSave->onClick.add(this, [this] { OnClickBtnRealize(); });
    if (buttonMaps)
        buttonMaps->onClick.add(this, [] {
            // The map is closed before the list is shown, and the list is shown even when there is
            // no controller.
            if (editor()) editor()->CloseMap();
            if (UIMainGame::instance) UIMainGame::instance->PanelGridLevelActive();
        });
}

void EditorPalette::onEnable() {
    if (AdsControllerEditor::instance) AdsControllerEditor::instance->SetCountTime(true);
    Log::debug("Set count time ads spam");
}

void EditorPalette::OnClickBtnRealize() {
    GameEditorController* controller = editor();
    // With no open map nothing is saved and the panel stays as it is.
    if (!controller || !controller->hasMap()) return;
    controller->SaveGame();
    if (panelRealize) panelRealize->setActive(true);
}

void EditorPalette::update() {
    GameEditorController* controller = editor();
    if (!controller) return;
    // Polled in each update, so the buttons follow any change of the history without being
    // notified.
    if (buttonUndo) buttonUndo->setInteractable(controller->undoDepth() > 0);
    if (buttonRedo) buttonRedo->setInteractable(controller->redoDepth() > 0);
}

void EditorPalette::onDestroy() {
    // Mirrors start: a button bound there must be covered here too, or its handler would stay
    // registered after this component is destroyed.
    for (const std::vector<Ref<UIButton>>* list : {&itemButtons, &dollButtons})
        for (const Ref<UIButton>& button : *list)
            if (button) button->onClick.remove(this);
    for (const Ref<UIButton>& button :
         {buttonDuplicate, buttonDelete, buttonRotate, buttonUndo, buttonRedo, buttonSave, buttonMaps})
        if (button) button->onClick.remove(this);
}

} // namespace sd
