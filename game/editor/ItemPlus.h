#pragma once

namespace sd {

// The bonus-item unlocks of one player's map: an entry of "/LevelItemPlusEditor.json".
struct ItemPlus {
    /// Map id.
    int idLevel = 0;
    /// Bonus items 1, 2 and 3 unlocked for this map.
    bool itemBonus1 = false;
    bool itemBonus2 = false;
    bool itemBonus3 = false;

    void SetItemBonus(const ItemPlus& other) { *this = other; }

    // The stored members, in file order.
    template <typename Self, typename Visit> static void fields(Self& self, Visit&& visit) {
        visit("idLevel", self.idLevel);
        visit("itemBonus1", self.itemBonus1);
        visit("itemBonus2", self.itemBonus2);
        visit("itemBonus3", self.itemBonus3);
    }

    bool operator==(const ItemPlus&) const = default;
};

} // namespace sd
