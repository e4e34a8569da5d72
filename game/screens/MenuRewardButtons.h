#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class DailyRewardUI;
class LuckySpinUI;
class OnlineBonusUI;
class UIButton;

// The main menu's buttons to the reward screens, each with a badge while something waits there: a daily
// reward not yet collected, a free spin or spin tokens, the online bonus, an achievement to collect (on the
// achievements button). It also writes the `rewards` state-dump key.
class MenuRewardButtons : public Component {
public:
    Ref<DailyRewardUI> dailyReward;
    Ref<LuckySpinUI> luckySpin;
    Ref<OnlineBonusUI> onlineBonus;
    Ref<UIButton> buttonDaily, buttonSpin, buttonOnline;
    Ref<GameObject> badgeDaily, badgeSpin, badgeOnline, badgeAchie;

    static void reflect(Fields<MenuRewardButtons>& f);

    // The achievements whose reward waits to be collected.
    static int achievementsCollectable();
    void showBadges();
    Json dump() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    double nextRefresh_ = 0;
};

} // namespace sd
