/*
 * Connects the main menu to its reward screens. Clicks are passed straight to the daily, wheel and
 * online-bonus panels, while `update` polls those panels and the player's data on a timer and
 * switches the badges to match. No state is pushed from the screens, so a badge can lag behind a
 * change by up to a quarter of a second. A panel or badge that is not assigned is skipped.
 */
#include "game/screens/MenuRewardButtons.h"

#include "engine/platform/Clock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StateDump.h"
#include "engine/ui/UIButton.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/LuckySpinUI.h"
#include "game/screens/OnlineBonusController.h"
#include "game/screens/OnlineBonusUI.h"

namespace sd {
namespace {

// Badges read the preference store, so they are refreshed a few times a second rather than every frame.
constexpr double refreshSeconds = 0.25;

} // namespace

SD_COMPONENT(MenuRewardButtons);

void MenuRewardButtons::reflect(Fields<MenuRewardButtons>& f) {
    f.field("dailyReward", &MenuRewardButtons::dailyReward, "the daily reward")
        .field("luckySpin", &MenuRewardButtons::luckySpin, "the lucky-spin wheel")
        .field("onlineBonus", &MenuRewardButtons::onlineBonus, "the online bonus")
        .field("buttonDaily", &MenuRewardButtons::buttonDaily, "opens the daily panel")
        .field("buttonSpin", &MenuRewardButtons::buttonSpin, "opens the wheel")
        .field("buttonOnline", &MenuRewardButtons::buttonOnline, "opens the online bonus")
        .field("badgeDaily", &MenuRewardButtons::badgeDaily)
        .field("badgeSpin", &MenuRewardButtons::badgeSpin)
        .field("badgeOnline", &MenuRewardButtons::badgeOnline)
        .field("badgeAchie", &MenuRewardButtons::badgeAchie, "on the achievements button");
}

// The panels are tested at the click, not here, so a button without its panel simply does nothing.
void MenuRewardButtons::awake() {
    if (buttonDaily)
        buttonDaily->onClick.add(this, [this] {
            if (dailyReward) dailyReward->OpenGift();
        });
    if (buttonSpin)
        buttonSpin->onClick.add(this, [this] {
            if (luckySpin) luckySpin->ShowPanel();
        });
    if (buttonOnline)
        buttonOnline->onClick.add(this, [this] {
            if (onlineBonus) onlineBonus->OpenPanelOnlineBonus();
        });
    // The dump entry holds a Ref and yields empty Json once this component is gone.
    StateDump::add("rewards",
                   [self = Ref<MenuRewardButtons>(*this)] { return self ? self->dump() : Json(); });
}

void MenuRewardButtons::onDestroy() {
    // Undoes what awake registered: the dump entry, then the click handlers keyed by `this`.
    StateDump::remove("rewards");
    for (const Ref<UIButton>& button : {buttonDaily, buttonSpin, buttonOnline})
        if (button) button->onClick.remove(this);
}

void MenuRewardButtons::update() {
    double now = Clock::realSeconds();
    // `nextRefresh_` starts at 0, so the first update fills in the badges without waiting.
    if (now < nextRefresh_) return;
    nextRefresh_ = now + refreshSeconds;
    showBadges();
}

// Counts the achievements in state 1, reading each state afresh; without game data the count is 0.
int MenuRewardButtons::achievementsCollectable() {
    Ref<GameFlowData> flow = GameFlowData::instance();
    if (!flow) return 0;
    int waiting = 0;
    for (const GameAchievement& achievement : flow->achievementPool)
        if (achievement.currentState() == 1) ++waiting;
    return waiting;
}

// The player and the bonus controller are looked up on each refresh rather than kept, so either
// may appear or go between two refreshes.
void MenuRewardButtons::showBadges() {
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    OnlineBonusController* bonus = OnlineBonusController::instance.get();
    if (badgeDaily) badgeDaily->setActive(dailyReward && dailyReward->rewardWaiting());
    // Either reason is enough: with 0 tokens the badge still shows once the free spin is ready,
    // even if there is no player data.
    if (badgeSpin)
        badgeSpin->setActive(luckySpin && ((player && player->Spin() > 0) || luckySpin->freeSpinReady()));
    if (badgeOnline) badgeOnline->setActive(bonus && bonus->canGetReward());
    if (badgeAchie) badgeAchie->setActive(achievementsCollectable() > 0);
}

Json MenuRewardButtons::dump() const {
    // Reports the badge's own switch, so a badge that is on counts as shown even while its parent
    // menu is hidden. The achievement count beside it is taken anew and can be ahead of the badge.
    auto shown = [](const Ref<GameObject>& badge) { return badge && badge->activeSelf(); };
    return Json{{"daily", dailyReward ? dailyReward->dump() : Json()},
                {"wheel", luckySpin ? luckySpin->dump() : Json()},
                {"onlineBonus", onlineBonus ? onlineBonus->dump() : Json()},
                {"achievementsCollectable", achievementsCollectable()},
                {"badges",
                 {{"daily", shown(badgeDaily)},
                  {"wheel", shown(badgeSpin)},
                  {"onlineBonus", shown(badgeOnline)},
                  {"achievements", shown(badgeAchie)}}}};
}

} // namespace sd
