#pragma once

#include "game/screens/ShopListUI.h"

namespace sd {

class GameController;
class PropPlacer;
class UILabel;

// The in-game item list, modal over the pre-launch screen: every item of one category, opened by the
// doll, vehicle and kit buttons and by a touched prop placer. Owned items are used at once, locked ones
// bought on the first tap; vehicles, kits and props start with a "none" row.
class IngameShopUI : public ShopListUI {
public:
    /// Taken on creation.
    Ref<GameController> gameController;
    /// Title label.
    Ref<UILabel> lbBanner;
    /// The prop placer that opened the list, or none.
    Ref<PropPlacer> placerProccessing;
    /// The list panel.
    Ref<GameObject> dialog;
    /// Closes the list without a choice.
    Ref<GameObject> closeButton;

    static void reflect(Fields<IngameShopUI>& f);

    void showList(SHOP_TYPE t, PropPlacer* placerProccessing);
    // Hands the choice to the game controller (id -1 removes it), then closes the list.
    void useItem(int id, SHOP_TYPE t);
    void hide();
    bool isOpen() const;

    void awake() override;
    // The gamepad's shoulder buttons step between the doll, vehicle and kit lists while one is open (the
    // prop list belongs to the placer it was opened for).
    void update() override;
    void onDestroy() override;
};

} // namespace sd
