/*
 * Ties a list row to the menu shop that owns it and passes a tap on a locked item to that shop as
 * a purchase.
 */
#include "game/screens/ShopItemMenu.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/MenuShopUI.h"

namespace sd {

SD_COMPONENT(ShopItemMenu);

void ShopItemMenu::reflect(Fields<ShopItemMenu>& f) {
    f.inherit<ShopItemRow>().field("shopUI", &ShopItemMenu::shopUI, "the owning shop");
}

void ShopItemMenu::setItem(int itemId, const std::string& name, int itemPrice, SHOP_TYPE type,
                           MenuShopUI& shop) {
    shopUI = Ref<MenuShopUI>(shop);
    setRow(itemId, name, itemPrice, type);
}

void ShopItemMenu::clickItem() {
    // The "none" row counts as owned, so tapping it does not reach the shop.
    if (shopUI && !owned()) shopUI->showUnlockDiaglog(itemString, price, *this);
}

} // namespace sd
