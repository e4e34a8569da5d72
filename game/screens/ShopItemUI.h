#pragma once

#include "game/screens/ShopItemRow.h"

namespace sd {

class IngameShopUI;

// A row of the in-game item list: a tap uses an owned item and buys a locked one.
class ShopItemUI : public ShopItemRow {
public:
    /// The owning list.
    Ref<IngameShopUI> ingameShopUI;

    static void reflect(Fields<ShopItemUI>& f);

    void setItem(int id, const std::string& name, int price, SHOP_TYPE t, IngameShopUI& ingameShopUI);
    void clickItem() override;
};

} // namespace sd
