/*
 * Wires the start panel's two buttons and opens maps through the editor controller, without which
 * neither path does anything. A new map takes the stored current id, enters the level index and
 * moves the counter on; continuing looks through the index for an entry that is not deleted. Both
 * show the map panel before the level is loaded.
 */
#include "game/editor/EditorMapStart.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/GameEditorController.h"
#include "game/progress/GameFlowData.h"

namespace sd {

SD_COMPONENT(EditorMapStart);

namespace {

// "Map 3", in the player's language.
std::string newMapName(int id) {
    std::string pattern = "Map {0}";
    if (Ref<GameFlowData> data = GameFlowData::instance()) {
        const Json& pack = data->selectedLangpack;
        if (pack.is_object() && pack.contains("editornewmapname") && pack["editornewmapname"].is_string())
            pattern = pack["editornewmapname"].get<std::string>();
    }
    // Only the first {0} is replaced, 3 being its length; a translated pattern without it is used
    // unchanged, so the name then carries no number.
    std::string::size_type at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(id));
    return pattern;
}

} // namespace

void EditorMapStart::reflect(Fields<EditorMapStart>& f) {
    f.field("buttonNewMap", &EditorMapStart::buttonNewMap)
        .field("buttonContinue", &EditorMapStart::buttonContinue);
}

void EditorMapStart::start() {
    if (buttonNewMap) buttonNewMap->onClick.add(this, [this] { NewMap(); });
    if (buttonContinue) {
        buttonContinue->onClick.add(this, [this] { ContinueMap(); });
        bool any = false;
        // One undeleted entry is enough to show the button. This is worked out once at start and
        // not refreshed here.
        for (const LevelEditor& level : GameDataEditorMode::GetLevelEditor())
            any = any || !level.isDelete;
        buttonContinue->gameObject().setActive(any);
    }
}

void EditorMapStart::onDestroy() {
    // The click handlers capture this, so they must be gone before the component is.
    for (const Ref<UIButton>& button : {buttonNewMap, buttonContinue})
        if (button) button->onClick.remove(this);
}

void EditorMapStart::showMapPanel() {
    GameEditorController* editor = GameEditorController::instate.get();
    if (!editor) return;
    if (editor->panelListMap) editor->panelListMap->setActive(false);
    if (editor->panelCreatMap) editor->panelCreatMap->setActive(true);
}

void EditorMapStart::NewMap() {
    GameEditorController* editor = GameEditorController::instate.get();
    if (!editor) return;
    LevelEditor level;
    level.id = GameDataEditorMode::levelCurrent();
    level.name = newMapName(level.id);
    GameDataEditorMode::WriteLevelEditor(level);
    // Moving the counter on keeps ids distinct: a map made with id 7 leaves 8 for the next one.
    GameDataEditorMode::setLevelCurrent(level.id + 1);
    showMapPanel();
    editor->LoadLevelCurrent(level.id, level.name, 0);
}

bool EditorMapStart::ContinueMap() {
    GameEditorController* editor = GameEditorController::instate.get();
    if (!editor) return false;
    std::vector<LevelEditor> index = GameDataEditorMode::GetLevelEditor();
    // Walks from the back, relying on later entries being newer: with maps 1, 2 and a deleted 3,
    // it opens 2.
    for (auto level = index.rbegin(); level != index.rend(); ++level)
        if (!level->isDelete) {
            showMapPanel();
            editor->LoadLevelCurrent(level->id, level->name, level->bestScore);
            return true;
        }
    return false;
}

} // namespace sd
