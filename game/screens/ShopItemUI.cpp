/*
 * Ties a list row to the in-game list that owns it and turns a tap into either using the item or
 * asking to buy it.
 */
#include "game/screens/ShopItemUI.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/IngameShopUI.h"

namespace sd {

SD_COMPONENT(ShopItemUI);

void ShopItemUI::reflect(Fields<ShopItemUI>& f) {
    f.inherit<ShopItemRow>().field("ingameShopUI", &ShopItemUI::ingameShopUI, "the owning list");
}

void ShopItemUI::setItem(int itemId, const std::string& name, int itemPrice, SHOP_TYPE type,
                         IngameShopUI& list) {
    ingameShopUI = Ref<IngameShopUI>(list);
    setRow(itemId, name, itemPrice, type);
}

void ShopItemUI::clickItem() {
    if (!ingameShopUI) return;
    // The "none" row counts as owned, so tapping it calls useItem with id -1.
    if (owned())
        ingameShopUI->useItem(id, t);
    else
        ingameShopUI->showUnlockDiaglog(itemString, price, *this);
}

} // namespace sd
