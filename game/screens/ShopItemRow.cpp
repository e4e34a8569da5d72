/*
 * Fills one row of an item list and keeps its price badge in step with the coin balance. awake()
 * fetches the player data and routes taps to clickItem(), which derived rows define; it has to run
 * before setRow(), or a real item is left without lock and badge handling. setRow() writes the
 * item, settles the lock and subscribes to the balance, and onDestroy() ends that subscription.
 */
#include "game/screens/ShopItemRow.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/progress/PlayerPersistentData.h"

namespace sd {

void ShopItemRow::reflect(Fields<ShopItemRow>& f) {
    f.field("id", &ShopItemRow::id, "item number, -1 for none")
        .field("price", &ShopItemRow::price, "coins")
        .field("labelName", &ShopItemRow::labelName)
        .field("labelPrice", &ShopItemRow::labelPrice)
        .field("sprItem", &ShopItemRow::sprItem, "item picture")
        .field("sprPrice", &ShopItemRow::sprPrice, "price badge")
        .field("locker", &ShopItemRow::locker, "lock overlay")
        .field("ownedMark", &ShopItemRow::ownedMark, "tick on an owned item")
        .field("t", &ShopItemRow::t, "shop category")
        .field("itemString", &ShopItemRow::itemString, "owned-item id");
}

std::string ShopItemRow::itemStringOf(SHOP_TYPE t, int id) {
    return std::string(sd::name(t)) + std::to_string(id);
}

std::string ShopItemRow::pictureOf(SHOP_TYPE t, int id) {
    constexpr std::string_view words[] = {"doll", "vehicle", "kit", "prop"};
    int index = int(t);
    // The category's number indexes `words`, so their order must follow SHOP_TYPE; numbers outside
    // 0 to 3 give no picture.
    if (index < 0 || index > 3) return {};
    return std::string(words[index]) + std::to_string(id);
}

// With 50 coins, a price of 49 gets "btn_xanh" and a price of 50 gets "btn_xam".
std::string_view ShopItemRow::badgeFor(int price, int coin) { return price < coin ? "btn_xanh" : "btn_xam"; }

bool ShopItemRow::owned() const {
    // Tested first, so the none row counts as owned even without player data.
    if (id == -1) return true;
    return playerPersistentData && playerPersistentData->hasShopItem(itemString, id);
}

void ShopItemRow::unlock() {
    if (locker) locker->setActive(false);
    if (ownedMark) ownedMark->setActive(id != -1);
}

void ShopItemRow::OnCoinAmountChange(int coin) {
    if (sprPrice) sprPrice->spriteName = std::string(badgeFor(price, coin));
}

void ShopItemRow::awake() {
    playerPersistentData = PlayerPersistentData::instance();
    if (auto* button = getComponent<UIButton>()) button->onClick.add(this, [this] { clickItem(); });
}

void ShopItemRow::onDestroy() {
    if (listening_ && playerPersistentData) playerPersistentData->OnCoinChange.remove(this);
}

void ShopItemRow::setRow(int itemId, const std::string& itemName, int itemPrice, SHOP_TYPE type) {
    id = itemId;
    price = itemPrice;
    t = type;
    if (labelName) labelName->text = itemName;
    if (labelPrice) labelPrice->text = std::to_string(price);
    if (sprItem) {
        sprItem->spriteName = pictureOf(t, id);
        // Comes after the sprite name, because the size is taken from the sprite now set.
        sprItem->makePixelPerfect();
    }
    itemString = itemStringOf(t, id);
    // Cleared first for a row that is filled again: unlock() is the one place that turns the tick
    // on, and a locked item never gets there.
    if (ownedMark) ownedMark->setActive(false);
    // Choosing nothing is not a purchase: the none row shows no price.
    if (sprPrice) sprPrice->gameObject().setActive(id != -1);
    if (id == -1) {
        unlock();
        return;
    }
    if (!playerPersistentData) {
        // Without the player's data nothing can be owned or bought; the row stays locked.
        Log::warn("shop row '{}' has no player data", itemString);
        return;
    }
    if (owned())
        unlock();
    else if (locker)
        locker->setActive(true);
    // The listener reports later changes only, so the badge is set once by hand.
    OnCoinAmountChange(playerPersistentData->Coin());
    // Keeps a row that is filled again from subscribing twice.
    if (!listening_) {
        playerPersistentData->OnCoinChange.add(this, [this](int coin) { OnCoinAmountChange(coin); });
        listening_ = true;
    }
}

} // namespace sd
