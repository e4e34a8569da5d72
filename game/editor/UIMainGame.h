#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

// Switches the editor screen between the map list and the open map's panel, and knows which panel is up.
class UIMainGame : public Component {
public:
    static inline Ref<UIMainGame> instance;

    Ref<GameObject> panelGridLevel, panelCreateMap, panelNameMap, panelRealize, panelName, panelBonusItem;

    static void reflect(Fields<UIMainGame>& f);

    void PanelCreatMapActive();
    // Shows the bonus-item panel over the open map.
    void PanelBonusItemActive();
    // Back from the open map to the list, rebuilt.
    void PanelGridLevelActive();
    // The panel in front: "name", "mapName", "bonus", "createMap", "list", or "" for none.
    std::string shownPanel() const;

    void awake() override;
    void onDestroy() override;
};

} // namespace sd
