#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIButton;
class UILabel;

// The online bonus in the menu: a countdown on its menu button, and a panel that pays the waiting bonus,
// or twice as much for a watched rewarded ad. The bonus itself is kept by OnlineBonusController.
class OnlineBonusUI : public Component {
public:
    Ref<GameObject> panelOnlineBonus;
    /// The main menu, hidden while the panel shows.
    Ref<GameObject> panelMenu;
    /// The countdown (with a tween that plays once the bonus is ready).
    Ref<UILabel> lbTime;
    Ref<UILabel> lbAmount;
    bool isCounting = false;
    Ref<UIButton> buttonTake, buttonTakeX2;

    static void reflect(Fields<OnlineBonusUI>& f);

    void OpenPanelOnlineBonus();
    void TakeReward();
    void TakeRewardx2();
    void ShowTime();

    // online bonus: seconds left, next amount, panel shown.
    Json dump() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void pay(int coins);

    double nextTick_ = 0;
};

} // namespace sd
