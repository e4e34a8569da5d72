/*
 * Turns the editor's panels on and off and reports which one is in front. Opening a map swaps the
 * list for the map's panel, the bonus panel is laid over that, and going back closes them all
 * before the list appears.
 */
#include "game/editor/UIMainGame.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(UIMainGame);

namespace {

// Tests the whole hierarchy, so a panel that is switched on under a hidden parent does not count
// as shown.
bool shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

} // namespace

void UIMainGame::reflect(Fields<UIMainGame>& f) {
    f.field("panelGridLevel", &UIMainGame::panelGridLevel, "the map list")
        .field("panelCreateMap", &UIMainGame::panelCreateMap, "the open map's panel with the palette")
        .field("panelNameMap", &UIMainGame::panelNameMap, "the map-name panel shown after a save")
        .field("panelRealize", &UIMainGame::panelRealize)
        .field("panelName", &UIMainGame::panelName, "the naming panel")
        .field("panelBonusItem", &UIMainGame::panelBonusItem, "unlocks bonus objects for the open map");
}

void UIMainGame::awake() {
    if (!instance) instance = Ref<UIMainGame>(*this);
}

void UIMainGame::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIMainGame::PanelCreatMapActive() {
    if (panelGridLevel) panelGridLevel->setActive(false);
    if (panelCreateMap) panelCreateMap->setActive(true);
}

void UIMainGame::PanelBonusItemActive() {
    if (panelBonusItem) panelBonusItem->setActive(true);
}

void UIMainGame::PanelGridLevelActive() {
    for (const Ref<GameObject>& panel :
         {panelCreateMap, panelNameMap, panelRealize, panelName, panelBonusItem})
        if (panel) panel->setActive(false);
    // Comes last, with the other panels already closed; enabling the list makes UIGirdLevel
    // rebuild its rows.
    if (panelGridLevel) panelGridLevel->setActive(true);
}

// Tests run from front to back. The bonus panel opens without closing the map's panel, so it has
// to be asked about first, or "createMap" would hide it.
std::string UIMainGame::shownPanel() const {
    if (shown(panelName)) return "name";
    if (shown(panelNameMap) || shown(panelRealize)) return "mapName";
    if (shown(panelBonusItem)) return "bonus";
    if (shown(panelCreateMap)) return "createMap";
    if (shown(panelGridLevel)) return "list";
    return "";
}

} // namespace sd
