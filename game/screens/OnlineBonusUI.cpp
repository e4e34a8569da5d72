/*
 * Shows the bonus countdown in the menu and pays the bonus out. start and update refresh the label
 * through ShowTime, about ten times a second at most. The two take buttons both end in pay, one
 * directly and the other after a rewarded ad. pay adds the coins, swaps the panels back and has
 * OnlineBonusController start the next wait, after which the label counts again.
 */
#include "game/screens/OnlineBonusUI.h"

#include "engine/platform/Clock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/LanguageCaption.h"
#include "game/screens/LuckySpinUI.h"
#include "game/screens/OnlineBonusController.h"
#include "game/services/Waterfall.h"

namespace sd {

SD_COMPONENT(OnlineBonusUI);

void OnlineBonusUI::reflect(Fields<OnlineBonusUI>& f) {
    f.field("panelOnlineBonus", &OnlineBonusUI::panelOnlineBonus, "the bonus panel")
        .field("panelMenu", &OnlineBonusUI::panelMenu, "the main menu, hidden while the panel shows")
        .field("lbTime", &OnlineBonusUI::lbTime, "countdown, with a tween")
        .field("lbAmount", &OnlineBonusUI::lbAmount, "the bonus's coins")
        .field("buttonTake", &OnlineBonusUI::buttonTake, "runs TakeReward")
        .field("buttonTakeX2", &OnlineBonusUI::buttonTakeX2, "runs TakeRewardx2");
}

void OnlineBonusUI::awake() {
    if (buttonTake) buttonTake->onClick.add(this, [this] { TakeReward(); });
    if (buttonTakeX2) buttonTakeX2->onClick.add(this, [this] { TakeRewardx2(); });
}

void OnlineBonusUI::onDestroy() {
    if (buttonTake) buttonTake->onClick.remove(this);
    if (buttonTakeX2) buttonTakeX2->onClick.remove(this);
}

void OnlineBonusUI::start() {
    ShowTime();
    nextTick_ = Clock::realSeconds() + 0.1;
}

void OnlineBonusUI::update() {
    double now = Clock::realSeconds();
    if (now < nextTick_) return;
    // Counted from the current time rather than from the missed tick, so a long frame causes one
    // refresh and not a burst.
    nextTick_ = now + 0.1;
    ShowTime();
}

void OnlineBonusUI::ShowTime() {
    OnlineBonusController* bonus = OnlineBonusController::instance.get();
    if (!bonus || !lbTime) return;
    // The fraction is dropped: 61.9 seconds left are formatted as 61.
    int secs = int(bonus->GetTimeLeft());
    if (secs > 0) {
        lbTime->text = LuckySpinUI::minutesSeconds(secs);
        isCounting = true;
        return;
    }
    lbTime->text = LanguageCaption::text("rewardready");
    auto* tween = lbTime->getComponent<UITweener>();
    // Also when the menu opens on a bonus that became ready elsewhere: the label then plays as well.
    if (tween && (isCounting || !tween->enabled())) {
        tween->setEnabled(true);
        tween->resetToBeginning();
        tween->playForward();
    }
    // With the flag cleared, later ticks leave an enabled tween alone. Otherwise each of them
    // would throw it back to its beginning.
    isCounting = false;
}

void OnlineBonusUI::OpenPanelOnlineBonus() {
    OnlineBonusController* bonus = OnlineBonusController::instance.get();
    if (!bonus || !bonus->canGetReward()) return;
    if (panelMenu) panelMenu->setActive(false);
    if (panelOnlineBonus) panelOnlineBonus->setActive(true);
    if (lbAmount) lbAmount->text = LanguageCaption::text("yougot") + std::to_string(bonus->nextReward);
}

void OnlineBonusUI::pay(int coins) {
    // Only a ready bonus pays: a second tap or a late ad callback finds the next wait running.
    OnlineBonusController* bonus = OnlineBonusController::instance.get();
    if (!bonus || !bonus->canGetReward()) return;
    if (Ref<PlayerPersistentData> player = PlayerPersistentData::instance())
        player->addCoin(coins);
    if (panelOnlineBonus) panelOnlineBonus->setActive(false);
    if (panelMenu) panelMenu->setActive(true);
    // Has to run before ShowTime below, so the label finds a running wait. It also draws a new
    // nextReward, which is why the coins are passed in by value.
    bonus->CreateNewReward();
    if (lbTime)
        if (auto* tween = lbTime->getComponent<UITweener>()) {
            // Rewound and switched off, so the countdown is shown at rest until ShowTime enables
            // the tween for the next ready bonus.
            tween->resetToBeginning();
            tween->setEnabled(false);
        }
    ShowTime();
}

void OnlineBonusUI::TakeReward() {
    if (OnlineBonusController* bonus = OnlineBonusController::instance.get()) pay(bonus->nextReward);
}

void OnlineBonusUI::TakeRewardx2() {
    OnlineBonusController* bonus = OnlineBonusController::instance.get();
    // Checked before the ad, so none is shown for a bonus that isn't ready; pay checks again when
    // the ad ends.
    if (!bonus || !bonus->canGetReward()) return;
    // The menu may be gone by the time the ad finishes, so the callback tests its Ref and looks
    // the controller up afresh. A bonus of 1500 coins pays 3000.
    ShowRewardedWaterfall([self = Ref<OnlineBonusUI>(*this)] {
        if (OnlineBonusController* bonus = OnlineBonusController::instance.get(); self && bonus)
            self->pay(2 * bonus->nextReward);
    });
}

Json OnlineBonusUI::dump() const {
    OnlineBonusController* bonus = OnlineBonusController::instance.get();
    return Json{{"secondsLeft", bonus ? int(bonus->GetTimeLeft()) : 0},
                {"nextAmount", bonus ? bonus->nextReward : 0},
                {"ready", bonus && bonus->canGetReward()},
                {"label", lbTime ? lbTime->text : ""},
                {"panelShown", panelOnlineBonus && panelOnlineBonus->activeInHierarchy()}};
}

} // namespace sd
