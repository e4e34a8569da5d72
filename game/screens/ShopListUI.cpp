/*
 * Shared groundwork of the item lists: pool() picks the templates of a category, addRow() clones a
 * row under the grid, clearRows() empties it and resetGrid() lays it out again. Purchases run from
 * showUnlockDiaglog(), which checks the balance, to unlockItem(), which opens the row after the
 * player data has accepted the purchase.
 */
#include "game/screens/ShopListUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/ShopCoinUI.h"
#include "game/screens/ShopItemMenu.h"
#include "game/screens/ShopItemRow.h"
#include "game/screens/ShopItemUI.h"

namespace sd {

void ShopListUI::reflect(Fields<ShopListUI>& f) {
    f.field("t", &ShopListUI::t, "category of the open list")
        .field("grid", &ShopListUI::grid, "holds the rows")
        .field("shopItemUIPrefab", &ShopListUI::shopItemUIPrefab, "row template");
}

void ShopListUI::awake() {
    gameFlowData = GameFlowData::instance();
    playerPersistentData = PlayerPersistentData::instance();
}

// Buys at once when the balance covers the price. Otherwise it returns before storing anything, so
// unlock() still refers to the previous item.
void ShopListUI::showUnlockDiaglog(const std::string& itemString, int price, ShopItemRow& row) {
    if (!ShopCoinUI::CheckEnoughCoin(price)) return;
    iString = itemString;
    iPrice = price;
    iProccessing = Ref<ShopItemRow>(row);
    unlockItem(iString, iPrice, iProccessing.get());
}

void ShopListUI::unlock() { unlockItem(iString, iPrice, iProccessing.get()); }

void ShopListUI::unlockItem(const std::string& itemString, int price, ShopItemRow* row) {
    // buyItem() has the last word: if it refuses, the row stays locked. A null row does not stop
    // the purchase; there is just nothing to redraw.
    if (!playerPersistentData || !playerPersistentData->buyItem(itemString, price)) return;
    if (row) row->unlock();
}

const std::vector<TemplateRef>& ShopListUI::pool(SHOP_TYPE type) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::vector<TemplateRef> none;
    if (!gameFlowData) return none;
    switch (type) {
    case SHOP_TYPE::DOLL:
        return gameFlowData->dollPoolPrefab;
    case SHOP_TYPE::VEHICLE:
        return gameFlowData->vehiclePoolPrefab;
    case SHOP_TYPE::KIT:
        return gameFlowData->kitPoolPrefab;
    case SHOP_TYPE::PROP:
        return gameFlowData->propPoolPrefab;
    default:
        return none;
    }
}

template <typename Row> Row* ShopListUI::addRow() {
    const Template* rowTemplate = shopItemUIPrefab.get();
    if (!rowTemplate || !grid) {
        Log::warn("shop '{}' has no row template or grid", gameObject().name());
        return nullptr;
    }
    GameObject* object = instantiate(*rowTemplate, &grid->transform());
    object->transform().setLocalScale(Vector3::one());
    Row* row = object->getComponent<Row>();
    // A template without the wanted component would leave a dead row in the grid, so the clone is
    // destroyed and null returned. Callers have to test for null.
    if (!row) {
        Log::warn("row template '{}' has no row component", shopItemUIPrefab.path);
        GameObject::destroy(object);
    }
    return row;
}

// The template's body is in this source file, so other files can link only against the row types
// instantiated here; a new row type needs its own line.
template ShopItemUI* ShopListUI::addRow<ShopItemUI>();
template ShopItemMenu* ShopListUI::addRow<ShopItemMenu>();

void ShopListUI::clearRows() {
    if (!grid) return;
    const auto& rows = grid->transform().children();
    // Destruction waits for the frame's end; hidden rows already leave the layout of new ones.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        (*it)->gameObject().setActive(false);
        GameObject::destroy(&(*it)->gameObject());
    }
}

void ShopListUI::resetGrid() {
    if (!grid) return;
    // The rows are placed before the scroll view is reset, so the reset works from their new
    // positions.
    grid->reposition();
    if (auto* scroll = grid->gameObject().getComponentInParent<UIScrollView>()) scroll->resetPosition();
}

} // namespace sd
