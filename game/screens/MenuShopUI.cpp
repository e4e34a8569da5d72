/*
 * Fills a shop panel with one category of priced items at a time. A tab click, a shoulder button
 * or a ShowShop call leads to showTab, which clears the old rows, builds the new ones and marks
 * the tab. The grid is laid out one frame later. Opening hides the menu panel, and `hide` brings
 * it back.
 */
#include "game/screens/MenuShopUI.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "game/core/InstantiateObject.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/ShopItemMenu.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(MenuShopUI);

void MenuShopUI::reflect(Fields<MenuShopUI>& f) {
    f.inherit<ShopListUI>()
        .field("shopdialog", &MenuShopUI::shopdialog, "the shop panel")
        .field("menuPanel", &MenuShopUI::menuPanel, "the menu panel the shop covers")
        .field("buttonsCategory", &MenuShopUI::buttonsCategory, "tabs: dolls, vehicles, kits, props")
        .field("closeButton", &MenuShopUI::closeButton, "closes the shop");
}

void MenuShopUI::awake() {
    // The base class overrides awake too, so its setup has to be called explicitly.
    ShopListUI::awake();
    constexpr SHOP_TYPE tabs[] = {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP};
    // Tabs are matched to categories by position, so buttonsCategory must follow the order above;
    // surplus buttons get no handler.
    for (std::size_t i = 0; i < buttonsCategory.size() && i < std::size(tabs); ++i)
        if (buttonsCategory[i])
            if (auto* button = buttonsCategory[i]->getComponent<UIButton>())
                button->onClick.add(this, [this, type = tabs[i]] { showTab(type); });
    if (closeButton) closeButton->onClick.add(this, [this] { hide(); });
}

void MenuShopUI::update() {
    if (!shopdialog || !shopdialog->activeInHierarchy()) return;
    // If both shoulder buttons go down in the same frame, the right one wins.
    int step = Input::getKeyDown(Key::PadRightShoulder)  ? 1
               : Input::getKeyDown(Key::PadLeftShoulder) ? -1
                                                         : 0;
    if (step == 0) return;
    constexpr SHOP_TYPE tabs[] = {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP};
    auto current = std::find(std::begin(tabs), std::end(tabs), t);
    int index = current == std::end(tabs) ? 0 : int(current - std::begin(tabs));
    // Wraps at both ends. Adding the size first keeps the left operand from going negative: from
    // index 0 a step of -1 gives (0 - 1 + 4) % 4 = 3, the props tab.
    showTab(tabs[(index + step + int(std::size(tabs))) % int(std::size(tabs))]);
}

void MenuShopUI::ShowShopChar() { showTab(SHOP_TYPE::DOLL); }
void MenuShopUI::ShowShopVehicle() { showTab(SHOP_TYPE::VEHICLE); }
// Opens the kits; props have their own call below.
void MenuShopUI::ShowShopItem() { showTab(SHOP_TYPE::KIT); }
void MenuShopUI::ShowShopProp() { showTab(SHOP_TYPE::PROP); }

// Clearing comes first because showList only adds rows and would list the new category after the
// old one.
void MenuShopUI::showTab(SHOP_TYPE type) {
    ClearGrid();
    showList(type);
    SetButton(int(type));
}

// Items whose template or info cannot be read are passed over. Called directly, this neither
// clears earlier rows nor marks a tab; showTab does both.
void MenuShopUI::showList(SHOP_TYPE type) {
    if (menuPanel) menuPanel->setActive(false);
    if (shopdialog) shopdialog->setActive(true);
    t = type;
    for (const TemplateRef& item : pool(t)) {
        const Template* itemTemplate = item.get();
        if (!itemTemplate) continue;
        std::optional<ItemInfo> info = InstantiateObject::infoOf(*itemTemplate);
        if (!info || info->price == 0) continue; // free items are not sold
        ItemPicture::prepare(ShopItemRow::pictureOf(t, info->id), *itemTemplate);
        if (ShopItemMenu* row = addRow<ShopItemMenu>())
            row->setItem(info->id, info->itemName, info->price, t, *this);
    }
    startRoutine(resetPosNextFrame());
}

Routine MenuShopUI::resetPosNextFrame() {
    // The rows' widgets are measured during the frame, so the grid is laid out after it.
    co_await nextFrame();
    resetPos();
}

// Swaps the selected and normal looks so that only the tab at index `id` is marked. Tabs with
// fewer than three children are skipped, since children 1 and 2 are used.
void MenuShopUI::SetButton(int id) {
    for (std::size_t i = 0; i < buttonsCategory.size(); ++i) {
        GameObject* button = buttonsCategory[i].get();
        if (!button || button->transform().childCount() < 3) continue;
        bool selected = int(i) == id;
        button->transform().child(1).gameObject().setActive(selected);
        button->transform().child(2).gameObject().setActive(!selected);
    }
}

void MenuShopUI::ClearGrid() { clearRows(); }

void MenuShopUI::resetPos() { resetGrid(); }

// Restores the menu and drops the rows, so a closed shop keeps no list.
void MenuShopUI::hide() {
    if (menuPanel) menuPanel->setActive(true);
    if (shopdialog) shopdialog->setActive(false);
    ClearGrid();
}

} // namespace sd
