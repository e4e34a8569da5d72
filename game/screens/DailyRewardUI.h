#pragma once

#include "engine/platform/CalendarDate.h"
#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class GameFlowData;
class LoginItem;
class PlayerPersistentData;
class UIButton;

// The daily login reward: a six-day cycle of coin amounts, one collection per calendar day, the day index
// moving on by one per collection (days without a visit do not reset it). The menu scene checks the stored
// record when it starts and opens the panel when a new day's reward waits; collecting it, or twice as much
// for a watched rewarded ad, stores today with the day index.
//
// The record and the calendar are not trusted blindly: a record that does not parse counts as a fresh
// install (day index 0 is offered, and collecting writes a sound record); a record dated after today (the
// clock was set back) is moved to today with its index, so today pays nothing and the cycle goes on
// tomorrow instead of waiting for the old date. The spin token and the reset of today's trial plays that
// come with a new day's offer are given once per calendar day, not at every start of the menu scene.
class DailyRewardUI : public Component {
public:
    static constexpr int cycleDays = 6;

    Ref<GameObject> loginRewardPanel;
    /// One entry per day of the cycle, in day order.
    std::vector<Ref<LoginItem>> listLoginItem;
    /// Coins of each day index 0 to 5.
    std::vector<int> listReward;
    /// Today's day index in the cycle, 0 to 5.
    int checkOrder = 0;
    /// Coins of today.
    int checkCoin = 0;
    /// Shown while today's reward waits: the collect buttons.
    Ref<GameObject> groupCollect;
    /// Shown once today's reward is collected.
    Ref<GameObject> groupCollected;
    Ref<UIButton> buttonCollect, buttonX2, buttonClose;

    static void reflect(Fields<DailyRewardUI>& f);

    void CheckDaily();
    void ShowDailyLoginReward();
    void OpenGift();
    void CollectReward();
    void CollectX2Reward();
    void HideDailyPanel();

    // The day index after a collection with `index`: the next one, back to 0 after the last (or for an index
    // that is out of the cycle).
    static int nextDayIndex(int index);
    // Whether today's reward is offered and not yet collected.
    bool rewardWaiting() const { return waiting_; }
    // daily: day index, today collected, panel shown.
    Json dump() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    int coinsOf(int dayIndex) const;
    void pay(int coins);
    void grantDailySpin(CalendarDate today);

    Ref<PlayerPersistentData> player_;
    Ref<GameFlowData> data_;
    bool waiting_ = false;
};

} // namespace sd
