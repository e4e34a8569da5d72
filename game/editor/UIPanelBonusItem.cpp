/*
 * Unlocks the three bonus items of a map and keeps their locks and buttons in step, in the panel
 * and on the palette. The stored record is the source: refresh reads it into the flags and shows
 * or hides the objects, and unlock writes it back. A click on a watch button goes through a
 * rewarded advertisement first, while SelectItem unlocks directly.
 */
#include "game/editor/UIPanelBonusItem.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/services/Waterfall.h"

namespace sd {

SD_COMPONENT(UIPanelBonusItem);

namespace {

UIButton* buttonOf(const Ref<GameObject>& object) {
    return object ? object->getComponent<UIButton>() : nullptr;
}

void show(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// Turns an item number into an array index. Any number other than 1 or 2 gives 2, so the result
// stays within the three flags.
int itemIndex(int id) { return id == 1 ? 0 : id == 2 ? 1 : 2; }

} // namespace

void UIPanelBonusItem::reflect(Fields<UIPanelBonusItem>& f) {
    f.field("Lock1", &UIPanelBonusItem::Lock1)
        .field("Lock2", &UIPanelBonusItem::Lock2)
        .field("Lock3", &UIPanelBonusItem::Lock3)
        .field("Reward1", &UIPanelBonusItem::Reward1, "watch-an-advertisement button of item 1")
        .field("Reward2", &UIPanelBonusItem::Reward2)
        .field("Reward3", &UIPanelBonusItem::Reward3)
        .field("Lock1Creat", &UIPanelBonusItem::Lock1Creat, "item 1's lock on the palette")
        .field("Lock2Creat", &UIPanelBonusItem::Lock2Creat)
        .field("Lock3Creat", &UIPanelBonusItem::Lock3Creat)
        .field("Reward1Creat", &UIPanelBonusItem::Reward1Creat, "item 1's badge on the palette")
        .field("Reward2Creat", &UIPanelBonusItem::Reward2Creat)
        .field("Reward3Creat", &UIPanelBonusItem::Reward3Creat)
        .field("buttonExit", &UIPanelBonusItem::buttonExit);
}

void UIPanelBonusItem::start() {
    const Ref<GameObject>* rewards[] = {&Reward1, &Reward2, &Reward3};
    // The id is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int id = 1; id <= 3; ++id)
        if (UIButton* button = buttonOf(*rewards[id - 1]))
            button->onClick.add(this, [this, id] { OnClickRewardItem(id); });
    if (buttonExit) buttonExit->onClick.add(this, [this] { OnClickBtnExit(); });
}

void UIPanelBonusItem::onDestroy() {
    for (UIButton* button : {buttonOf(Reward1), buttonOf(Reward2), buttonOf(Reward3), buttonExit.get()})
        if (button) button->onClick.remove(this);
}

void UIPanelBonusItem::onEnable() { refresh(); }

// The first record of the map decides. A map without a record has all three items locked.
std::array<bool, 3> UIPanelBonusItem::flagsOf(int idLevel) {
    for (const ItemPlus& record : GameDataEditorMode::GetLevelItemPlusEditor())
        if (record.idLevel == idLevel) return {record.itemBonus1, record.itemBonus2, record.itemBonus3};
    return {false, false, false};
}

void UIPanelBonusItem::refresh() {
    std::array<bool, 3> flags = flagsOf(GameDataEditorMode::id_level_current);
    flag1 = flags[0];
    flag2 = flags[1];
    flag3 = flags[2];
    // One row per item, holding the objects that follow its flag: lock and button in the panel,
    // then lock and badge on the palette. They show while the item is locked; empty references are
    // skipped by show.
    const Ref<GameObject>* items[3][4] = {{&Lock1, &Reward1, &Lock1Creat, &Reward1Creat},
                                          {&Lock2, &Reward2, &Lock2Creat, &Reward2Creat},
                                          {&Lock3, &Reward3, &Lock3Creat, &Reward3Creat}};
    for (int k = 0; k < 3; ++k)
        for (const Ref<GameObject>* element : items[k])
            show(*element, !flags[std::size_t(k)]);
}

void UIPanelBonusItem::OnClickRewardItem(int id) {
    // The map is fixed when the player asks: the reward reaches it even if the panel is gone by then.
    int idLevel = GameDataEditorMode::id_level_current;
    // The callback may come after the panel is destroyed, hence the reference that is tested
    // before use. unlock is static and needs no panel; the refresh is left out if another map is
    // open by then, as its flags are not the ones that changed.
    ShowRewardedWaterfall([self = Ref<UIPanelBonusItem>(*this), idLevel, id] {
        unlock(idLevel, id);
        if (self && GameDataEditorMode::id_level_current == idLevel) self->refresh();
    });
}

void UIPanelBonusItem::SelectItem(int id) {
    unlock(GameDataEditorMode::id_level_current, id);
    refresh();
}

// Reads the old flags before writing, because the whole record is stored at once. A map with flags
// true, false, false that gains item 2 is written as true, true, false; starting from an empty
// record would lock item 1 again.
void UIPanelBonusItem::unlock(int idLevel, int id) {
    std::array<bool, 3> flags = flagsOf(idLevel);
    flags[std::size_t(itemIndex(id))] = true;
    ItemPlus record;
    record.idLevel = idLevel;
    record.itemBonus1 = flags[0];
    record.itemBonus2 = flags[1];
    record.itemBonus3 = flags[2];
    GameDataEditorMode::WriteLevelItemPlusEditor(record);
    Log::info("Map {}: bonus item {} unlocked", idLevel, itemIndex(id) + 1);
}

void UIPanelBonusItem::OnClickBtnExit() { gameObject().setActive(false); }

} // namespace sd
