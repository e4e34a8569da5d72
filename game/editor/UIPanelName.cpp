/*
 * Turns the typed text into a map name and uses it in one of two ways, chosen by whether the map
 * panel is active at that moment. If it is, the open map's stored record and the editor's name are
 * updated; if not, a new level is created and loaded and the map panel replaces the level grid.
 * The yes button and submitting the input field end in the same method, and each route closes this
 * panel.
 */
#include "game/editor/UIPanelName.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/UIGirdLevel.h"

namespace sd {

SD_COMPONENT(UIPanelName);

void UIPanelName::reflect(Fields<UIPanelName>& f) {
    f.field("inputField", &UIPanelName::inputField)
        .field("uIGirdLevel", &UIPanelName::uIGirdLevel)
        .field("panelCreatMap", &UIPanelName::panelCreatMap)
        .field("panelGridLevel", &UIPanelName::panelGridLevel)
        .field("buttonYes", &UIPanelName::buttonYes)
        .field("buttonNo", &UIPanelName::buttonNo)
        .field("buttonExit", &UIPanelName::buttonExit);
}

void UIPanelName::start() {
    if (buttonYes) buttonYes->onClick.add(this, [this] { OnClickYesButton(); });
    if (buttonNo) buttonNo->onClick.add(this, [this] { OnClickNoButton(); });
    if (buttonExit) buttonExit->onClick.add(this, [this] { OnClickExitButton(); });
    if (inputField) inputField->onSubmit.add(this, [this](const std::string&) { OnClickYesButton(); });
}

void UIPanelName::onDestroy() {
    for (const Ref<UIButton>& button : {buttonYes, buttonNo, buttonExit})
        if (button) button->onClick.remove(this);
    if (inputField) inputField->onSubmit.remove(this);
}

void UIPanelName::onEnable() {
    if (!inputField) return;
    inputField->maxLength = maxNameLength;
    // The field starts empty on each opening, even for a rename, so the old name is not offered
    // for editing.
    inputField->setValue("");
    inputField->setFocused(true);
}

void UIPanelName::OnClickNoButton() { gameObject().setActive(false); }

void UIPanelName::OnClickExitButton() { gameObject().setActive(false); }

void UIPanelName::OnClickYesButton() {
    std::string text = inputField ? inputField->value() : std::string();
    std::string name = UIGirdLevel::trimmed(text);
    GameEditorController* editor = GameEditorController::instate.get();
    if (panelCreatMap && panelCreatMap->activeInHierarchy()) {
        // Renaming the open map; a name of only spaces keeps the stored one.
        if (!name.empty())
            for (LevelEditor record : GameDataEditorMode::GetLevelEditor())
                if (record.id == GameDataEditorMode::id_level_current) {
                    // The loop variable is a copy, so the new name reaches storage only through
                    // WriteLevelEditor.
                    record.name = name;
                    GameDataEditorMode::WriteLevelEditor(record);
                    break;
                }
        // The editor keeps its own copy of the name, and UIPanelMapName shows that one when it is
        // enabled.
        if (editor && !name.empty()) editor->nameLevelCurrent = name;
        gameObject().setActive(false);
        return;
    }
    if (name.empty()) name = "No Name";
    if (uIGirdLevel) uIGirdLevel->CreatNewLevel(name);
    // Runs after CreatNewLevel so that levelCurrent is read once the level has been created. The
    // index passed is one lower: a levelCurrent of 5 loads index 4.
    if (editor) editor->LoadLevelCurrent(GameDataEditorMode::levelCurrent() - 1, name, 0);
    if (panelGridLevel) panelGridLevel->setActive(false);
    // From here on the map panel is active, so the next name confirmed counts as a rename.
    if (panelCreatMap) panelCreatMap->setActive(true);
    gameObject().setActive(false);
}

} // namespace sd
