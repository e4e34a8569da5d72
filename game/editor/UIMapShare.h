#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

class UIButton;
class UIInput;
class UILabel;

// Sharing maps from the map list: a row's export button writes the map to one file in the data
// directory's "Maps" folder; the import button opens a panel that takes a file's path, and a file dropped on
// the window while the list is shown is imported at once. The message line says what happened, and why a
// map cannot be played.
class UIMapShare : public Component {
public:
    static inline Ref<UIMapShare> instance;

    Ref<UIButton> buttonImport;
    /// The import panel with its path entry and its two buttons.
    Ref<GameObject> panelImport;
    Ref<UIInput> inputPath;
    Ref<UIButton> buttonImportYes, buttonImportNo;
    Ref<UILabel> message;
    /// The import panel's own line, which shows why a file was refused while the panel is up.
    Ref<UILabel> importMessage;

    static void reflect(Fields<UIMapShare>& f);

    // Writes map `id` to "<data>/Maps/map<id>.sdmap"; false (with the reason shown) when it cannot.
    bool Export(int id);
    // Imports the file at `path` as a new map and shows it on the list; false (with the reason) when refused.
    bool Import(const std::string& path);
    // Where map `id` is exported to.
    static std::string exportPath(int id);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Imports the path typed on the import panel (its button, or Enter in the entry), closing it on success.
    void importTypedPath();
    // Shows the caption `key` (or `fallback`) followed by `detail` on the message line.
    void say(const std::string& key, const std::string& fallback, const std::string& detail);
};

} // namespace sd
