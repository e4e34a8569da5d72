/*
 * Polls the keyboard on every update and turns key presses into calls on the editor singleton, so
 * the rules for selection, history and storage stay in the controller.
 */
#include "game/editor/EditorShortcuts.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/GameEditorController.h"

namespace sd {

SD_COMPONENT(EditorShortcuts);

void EditorShortcuts::update() {
    GameEditorController* editor = GameEditorController::instate.get();
    // With no controller or no map, the keys are ignored.
    if (!editor || !editor->hasMap()) return;
    bool ctrl = Input::getKey(Key::Ctrl);
    if (ctrl && Input::getKeyDown(Key::Z)) {
        if (Input::getKey(Key::Shift))
            editor->Redo();
        else
            editor->Undo();
    }
    if (ctrl && Input::getKeyDown(Key::Y)) editor->Redo();
    if (ctrl && Input::getKeyDown(Key::D)) editor->DuplicateItem();
    if (Input::getKeyDown(Key::Delete)) editor->DeleteItem();
    const struct {
        Key key;
        Vector3 direction;
    } arrows[] = {
        {Key::Left, {-1, 0, 0}}, {Key::Right, {1, 0, 0}}, {Key::Up, {0, 1, 0}}, {Key::Down, {0, -1, 0}}};
    // Each arrow is tested by itself, so Left and Up pressed together nudge twice, by (-0.5, 0, 0)
    // and (0, 0.5, 0).
    for (const auto& arrow : arrows)
        if (Input::getKeyDown(arrow.key)) editor->NudgeSelection(arrow.direction * nudgeStep);
}

} // namespace sd
