#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIButton;
class UIGirdLevel;
class UIInput;

// Names a new map, or renames the open one.
class UIPanelName : public Component {
public:
    /// Names are cut to this many code points as they are typed.
    static constexpr int maxNameLength = 32;

    Ref<UIInput> inputField;
    Ref<UIGirdLevel> uIGirdLevel;
    Ref<GameObject> panelCreatMap, panelGridLevel;
    Ref<UIButton> buttonYes, buttonNo, buttonExit;

    static void reflect(Fields<UIPanelName>& f);

    void OnClickYesButton();
    void OnClickNoButton();
    void OnClickExitButton();

    void start() override;
    void onEnable() override;
    void onDestroy() override;
};

} // namespace sd
