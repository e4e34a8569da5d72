/*
 * Moves maps between the list and files, and tells the player how it went. Exports start from a
 * row's button, while imports start from the typed path or from files dropped on the window, and
 * both kinds end in Import. MapTransfer does the transfer and returns a result, which say turns
 * into a message. A successful import also rebuilds the map list, so the new map appears at once.
 */
#include "game/editor/UIMapShare.h"

#include "engine/input/Input.h"
#include "engine/platform/DataDir.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "game/editor/EditorCaption.h"
#include "game/editor/MapTransfer.h"
#include "game/editor/UIGirdLevel.h"

#include <filesystem>
#include <fmt/format.h>

namespace sd {

SD_COMPONENT(UIMapShare);

void UIMapShare::reflect(Fields<UIMapShare>& f) {
    f.field("buttonImport", &UIMapShare::buttonImport, "opens the import panel")
        .field("panelImport", &UIMapShare::panelImport)
        .field("inputPath", &UIMapShare::inputPath, "the file to import")
        .field("buttonImportYes", &UIMapShare::buttonImportYes)
        .field("buttonImportNo", &UIMapShare::buttonImportNo)
        .field("message", &UIMapShare::message, "says what the last export or import did")
        .field("importMessage", &UIMapShare::importMessage, "the import panel's message line");
}

void UIMapShare::awake() {
    if (!instance) instance = Ref<UIMapShare>(*this);
}

void UIMapShare::start() {
    if (buttonImport)
        buttonImport->onClick.add(this, [this] {
            // Without an entry the panel still opens, just with nothing to clear or focus. The
            // path is emptied each time, so the last one is not submitted again by mistake.
            if (!panelImport) return;
            panelImport->setActive(true);
            if (!inputPath) return;
            inputPath->setValue("");
            if (importMessage)
                importMessage->text = EditorCaption::text("editorimporthint", importMessage->text);
            inputPath->setFocused(true);
        });
    if (buttonImportYes) buttonImportYes->onClick.add(this, [this] { importTypedPath(); });
    // Enter in the entry takes the same route as the confirm button.
    if (inputPath) inputPath->onSubmit.add(this, [this](const std::string&) { importTypedPath(); });
    if (buttonImportNo)
        buttonImportNo->onClick.add(this, [this] {
            if (panelImport) panelImport->setActive(false);
        });
}

void UIMapShare::onDestroy() {
    if (instance.get() == this) instance = nullptr;
    for (const Ref<UIButton>& button : {buttonImport, buttonImportYes, buttonImportNo})
        if (button) button->onClick.remove(this);
    if (inputPath) inputPath->onSubmit.remove(this);
}

void UIMapShare::update() {
    // Each dropped file is imported on its own. A success closes the import panel if there is one,
    // while a refusal leaves it alone.
    for (const std::string& path : Input::droppedFiles())
        if (Import(path) && panelImport) panelImport->setActive(false);
}

// The id alone decides the name, so map 7 goes to "map7.sdmap" each time it is exported.
std::string UIMapShare::exportPath(int id) {
    return (DataDir::path() / "Maps" / fmt::format("map{}.sdmap", id)).string();
}

bool UIMapShare::Export(int id) {
    std::string path = exportPath(id);
    std::error_code error;
    // This overload reports through the error code instead of throwing; whether the export worked
    // is judged by the result of exportMap.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    MapTransfer::Result done = MapTransfer::exportMap(id, path);
    if (done.ok())
        say("editorexported", "Saved to ", path);
    else
        say("editorrefused", "Not done: ", done.reasonForPlayer());
    return done.ok();
}

void UIMapShare::importTypedPath() {
    // The order of the conditions matters: the import runs even without a panel, and a refusal
    // leaves the panel open with the path still there to correct.
    if (inputPath && Import(inputPath->value()) && panelImport) panelImport->setActive(false);
}

bool UIMapShare::Import(const std::string& path) {
    // Trimmed first, so a pasted path with a trailing line break still works.
    MapTransfer::Result done = MapTransfer::importMap(UIGirdLevel::trimmed(path));
    if (!done.ok()) {
        say("editorrefused", "Not done: ", done.reasonForPlayer());
        return false;
    }
    say("editorimported", "Imported as map ", std::to_string(done.id));
    if (UIGirdLevel::instance) {
        // LoadLevel clears the old rows before it builds new ones, so calling it on a visible list
        // does not double them.
        UIGirdLevel::instance->LoadLevel();
        UIGirdLevel::instance->InitScrollRect();
    }
    return true;
}

// The message line gets the text each time, the import panel's own line only while that panel is
// switched on. On a typed import this runs before the panel is closed, so both lines are written.
void UIMapShare::say(const std::string& key, const std::string& fallback, const std::string& detail) {
    std::string text = EditorCaption::text(key, fallback) + detail;
    if (message) message->text = text;
    if (importMessage && panelImport && panelImport->activeSelf()) importMessage->text = text;
}

} // namespace sd
