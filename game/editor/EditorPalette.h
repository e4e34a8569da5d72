#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class UIButton;

// The map panel's buttons: one per placeable object (by template index) and per doll (by doll id), and the
// tools that act on the selection or the map.
class EditorPalette : public Component {
public:
    std::vector<Ref<UIButton>> itemButtons;
    std::vector<Ref<UIButton>> dollButtons;
    Ref<UIButton> buttonDuplicate, buttonDelete, buttonRotate, buttonUndo, buttonRedo, buttonSave;
    /// Back to the map list, closing the map.
    Ref<UIButton> buttonMaps;
    /// Shown after a save: the map-name panel.
    Ref<GameObject> panelRealize;

    static void reflect(Fields<EditorPalette>& f);

    void OnClickBtnRealize();

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};

} // namespace sd
