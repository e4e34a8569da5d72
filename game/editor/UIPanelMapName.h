#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIButton;
class UILabel;

// Shown after a save: play the map, rename it, go to the main menu or back to editing. While objects overlap
// the play button is dimmed and a warning says why.
class UIPanelMapName : public Component {
public:
    Ref<GameObject> panelName;
    Ref<UILabel> nameMap;
    Ref<GameObject> btnNonePlay, btnPlay, warningLabel;
    Ref<UIButton> buttonRename, buttonMainMenu, buttonExit;
    bool play = false;

    static void reflect(Fields<UIPanelMapName>& f);

    void OnClickPlay();
    void OnClickRename();
    void OnClickMainMenu();
    void OnClickExit();

    void start() override;
    void onEnable() override;
    void onDestroy() override;
};

} // namespace sd
