#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class DailyRewardUI;
class UIButton;
class UILabel;
class UISprite;

// One day of the daily-reward cycle on the daily panel: its label ("Today" or "Day 3"), its coins and a
// background that marks today. Touching any day collects today's reward.
class LoginItem : public Component {
public:
    Ref<UILabel> lbDay;
    Ref<UILabel> lbCoin;
    /// Background: "btn_honfg" for today, "btn_xam" for the other days.
    Ref<UISprite> sprName;
    /// The owning daily panel.
    Ref<DailyRewardUI> menu;
    /// Shown on the days of the cycle already collected.
    Ref<GameObject> check;

    static void reflect(Fields<LoginItem>& f);

    void setItem(int coin, int day, int today);
    void showCollected(bool collected);
    void ClickItem();

    void awake() override;
    void onDestroy() override;
};

} // namespace sd
