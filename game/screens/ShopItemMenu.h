#pragma once

#include "game/screens/ShopItemRow.h"

namespace sd {

class MenuShopUI;

// A row of the menu shop: a tap buys a locked item; an owned one does nothing here.
class ShopItemMenu : public ShopItemRow {
public:
    /// The owning shop.
    Ref<MenuShopUI> shopUI;

    static void reflect(Fields<ShopItemMenu>& f);

    void setItem(int id, const std::string& name, int price, SHOP_TYPE t, MenuShopUI& shopUI);
    void clickItem() override;
};

} // namespace sd
