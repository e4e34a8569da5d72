#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <array>

namespace sd {

class UIButton;

// Three extra palette objects per map, each unlocked for the open map by one rewarded advertisement. The
// panel shows a lock and a watch button on each locked item; the palette's own copies of the lock and the
// badge follow the same flags, refreshed whenever a map opens or an item is unlocked.
//
// Unlocking adds to what the map had: an advertisement watched for item 2 keeps item 1 unlocked.
class UIPanelBonusItem : public Component {
public:
    /// Lock overlay and watch-an-advertisement button of bonus item 1, 2, 3 in the panel.
    Ref<GameObject> Lock1, Lock2, Lock3, Reward1, Reward2, Reward3;
    /// The same for each bonus item on the palette.
    Ref<GameObject> Lock1Creat, Lock2Creat, Lock3Creat, Reward1Creat, Reward2Creat, Reward3Creat;
    Ref<UIButton> buttonExit;
    /// Bonus item 1, 2, 3 unlocked for the open map.
    bool flag1 = false, flag2 = false, flag3 = false;

    static void reflect(Fields<UIPanelBonusItem>& f);

    // The three flags of map `idLevel`: its unlock record's, all false without one.
    static std::array<bool, 3> flagsOf(int idLevel);
    // Reads the open map's flags and shows the locks and watch buttons of the locked items.
    void refresh();
    // id 1, 2 or 3: asks for a rewarded advertisement; watched to the end, it unlocks that item.
    void OnClickRewardItem(int id);
    // Unlocks bonus item `id` (1, 2, anything else 3) for the open map, keeping the others it has.
    void SelectItem(int id);
    void OnClickBtnExit();

    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    // Stores item `id` of map `idLevel` as unlocked.
    static void unlock(int idLevel, int id);
};

} // namespace sd
