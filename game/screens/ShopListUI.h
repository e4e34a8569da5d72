#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/GameTypes.h"

#include <string>
#include <vector>

namespace sd {

class GameFlowData;
class PlayerPersistentData;
class ShopItemRow;
class UIGrid;

// What the in-game item list and the menu shop share: a grid of rows built from a row template, and buying
// a row's item on the first tap when the balance covers it.
class ShopListUI : public Component {
public:
    /// Taken on creation.
    Ref<GameFlowData> gameFlowData;
    Ref<PlayerPersistentData> playerPersistentData;
    /// Category of the open list.
    SHOP_TYPE t = SHOP_TYPE::DOLL;
    /// Holds the rows.
    Ref<UIGrid> grid;
    /// Row template.
    TemplateRef shopItemUIPrefab;
    /// The last purchase asked for: item id, price and row.
    std::string iString;
    int iPrice = 0;
    Ref<ShopItemRow> iProccessing;

    static void reflect(Fields<ShopListUI>& f);

    // With too few coins nothing happens; otherwise remembers the purchase and makes it at once.
    void showUnlockDiaglog(const std::string& itemString, int price, ShopItemRow& row);
    // Repeats the remembered purchase.
    void unlock();
    // Pays and records the item, then hides the row's lock; a bought item is not used automatically.
    void unlockItem(const std::string& itemString, int price, ShopItemRow* row);

    void awake() override;

protected:
    // The template pool of a category; empty for coins and levels.
    const std::vector<TemplateRef>& pool(SHOP_TYPE type) const;
    // A new row of the row template under the grid at unit scale; null (logged) when the template has no row.
    template <typename Row> Row* addRow();
    // Destroys every row, last child first.
    void clearRows();
    // Re-lays the grid and puts its scroll view back at the start.
    void resetGrid();
};

} // namespace sd
