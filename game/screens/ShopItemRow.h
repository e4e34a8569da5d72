#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/GameTypes.h"

#include <string>
#include <string_view>

namespace sd {

class PlayerPersistentData;
class UILabel;
class UISprite;

// One row of an item list: name, price and picture of an item, a lock while the player does not own it,
// and a price badge that follows the coin balance for the row's whole life. ShopItemUI (gameplay) and
// ShopItemMenu (menu) add what a tap on the row does.
class ShopItemRow : public Component {
public:
    /// Taken on creation.
    Ref<PlayerPersistentData> playerPersistentData;
    /// Item number; -1 for the "none" row.
    int id = 0;
    /// Coins.
    int price = 0;
    Ref<UILabel> labelName;
    Ref<UILabel> labelPrice;
    /// Item picture, sized to its sprite.
    Ref<UISprite> sprItem;
    /// Price badge: "btn_xanh" while the balance is above the price, else "btn_xam".
    Ref<UISprite> sprPrice;
    /// Lock overlay, shown while the item is not owned.
    Ref<GameObject> locker;
    /// Tick shown once the item is owned (never on the "none" row), so a bought item does not read as for
    /// sale.
    Ref<GameObject> ownedMark;
    SHOP_TYPE t = SHOP_TYPE::DOLL;
    /// Owned-item id of the row ("DOLL3").
    std::string itemString;

    static void reflect(Fields<ShopItemRow>& f);

    // The owned-item id: the category's member name and the id ("DOLL" and 3 give "DOLL3").
    static std::string itemStringOf(SHOP_TYPE t, int id);
    // The picture sprite: "doll", "vehicle", "kit" or "prop" and the id ("vehicle-1"); empty for other
    // categories.
    static std::string pictureOf(SHOP_TYPE t, int id);
    // A price strictly below the balance is green; an exact balance still buys but shows grey.
    static std::string_view badgeFor(int price, int coin);

    // Whether the player owns the row's item; always for the "none" row.
    bool owned() const;
    // Hides the lock and, for a real item, shows the owned tick.
    void unlock();
    void OnCoinAmountChange(int coin);
    virtual void clickItem() = 0;

    void awake() override;
    void onDestroy() override;

protected:
    // Fills labels, picture and item id; for a real item also the lock and the badge, and follows the
    // balance.
    void setRow(int id, const std::string& name, int price, SHOP_TYPE t);

private:
    bool listening_ = false;
};

} // namespace sd
