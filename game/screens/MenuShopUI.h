#pragma once

#include "engine/time/Routine.h"
#include "game/screens/ShopListUI.h"

#include <vector>

namespace sd {

class UIButton;

// The menu's browse-and-buy shop: one tab per category (dolls, vehicles, kits, props), listing only items
// that cost coins. It covers the menu panel while open.
class MenuShopUI : public ShopListUI {
public:
    /// The shop panel.
    Ref<GameObject> shopdialog;
    /// The menu panel that the shop covers.
    Ref<GameObject> menuPanel;
    /// The four category tabs in category order; child 1 is the selected look, child 2 the normal one.
    std::vector<Ref<GameObject>> buttonsCategory;
    /// Closes the shop.
    Ref<UIButton> closeButton;

    static void reflect(Fields<MenuShopUI>& f);

    void ShowShopChar();
    void ShowShopVehicle();
    void ShowShopItem();
    void ShowShopProp();
    void showList(SHOP_TYPE t);
    void SetButton(int id);
    void ClearGrid();
    void resetPos();
    void hide();

    void awake() override;
    // The gamepad's shoulder buttons step through the tabs while the shop is open.
    void update() override;

private:
    void showTab(SHOP_TYPE t);
    Routine resetPosNextFrame();
};

} // namespace sd
