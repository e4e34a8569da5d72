/*
 * Decides once per menu start whether a daily reward is due, then shows and pays it. start calls
 * CheckDaily, which compares the stored day with today and sets checkOrder, checkCoin and
 * waiting_; the panel, both collect buttons and the dump work from these three. Both ways of
 * collecting end in pay, which clears waiting_, so one offer pays once. awake must have fetched
 * the player before start, since CheckDaily does nothing without one.
 */
#include "game/screens/DailyRewardUI.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/DailyRewardRecord.h"
#include "game/screens/LoginItem.h"
#include "game/services/Waterfall.h"

#include <algorithm>
#include <limits>

namespace sd {

SD_COMPONENT(DailyRewardUI);

void DailyRewardUI::reflect(Fields<DailyRewardUI>& f) {
    f.field("loginRewardPanel", &DailyRewardUI::loginRewardPanel, "the daily-reward panel")
        .field("listLoginItem", &DailyRewardUI::listLoginItem, "one LoginItem per day, in day order")
        .field("listReward", &DailyRewardUI::listReward, "coins of day index 0 to 5")
        .field("groupCollect", &DailyRewardUI::groupCollect, "shown while today's reward waits")
        .field("groupCollected", &DailyRewardUI::groupCollected, "shown once today's reward is collected")
        .field("buttonCollect", &DailyRewardUI::buttonCollect, "runs CollectReward")
        .field("buttonX2", &DailyRewardUI::buttonX2, "runs CollectX2Reward")
        .field("buttonClose", &DailyRewardUI::buttonClose, "runs HideDailyPanel");
}

void DailyRewardUI::awake() {
    player_ = PlayerPersistentData::instance();
    if (listReward.size() < std::size_t(cycleDays))
        Log::error("daily reward: listReward holds {} amounts for {} days; the missing days pay nothing",
                   listReward.size(), cycleDays);
    // Each handler is registered under this object as its owner, which is how onDestroy finds and
    // removes it. A button left unassigned is skipped in both places.
    auto bind = [this](const Ref<UIButton>& button, void (DailyRewardUI::*handler)()) {
        if (button) button->onClick.add(this, [this, handler] { (this->*handler)(); });
    };
    bind(buttonCollect, &DailyRewardUI::CollectReward);
    bind(buttonX2, &DailyRewardUI::CollectX2Reward);
    bind(buttonClose, &DailyRewardUI::HideDailyPanel);
}

void DailyRewardUI::onDestroy() {
    for (const Ref<UIButton>& button : {buttonCollect, buttonX2, buttonClose})
        if (button) button->onClick.remove(this);
    if (data_) data_->OnLanguageChanged.remove(this);
}

void DailyRewardUI::start() {
    CheckDaily();
    // The settings open over the panel: its day names follow a new language at once.
    data_ = GameFlowData::instance();
    if (data_)
        data_->OnLanguageChanged.add(this, [this] {
            // Refreshes only an open panel, because ShowDailyLoginReward also opens it and would
            // otherwise pop it up on a language change.
            if (loginRewardPanel && loginRewardPanel->activeSelf()) ShowDailyLoginReward();
        });
}

// Index 2 gives 3, the last index 5 gives 0, and the fresh record's -1 gives 0 as well.
int DailyRewardUI::nextDayIndex(int index) {
    int next = index + 1;
    return next >= 0 && next < cycleDays ? next : 0;
}

// A day without an entry in listReward is worth 0 coins instead of reading past the end.
int DailyRewardUI::coinsOf(int dayIndex) const {
    return dayIndex >= 0 && std::size_t(dayIndex) < listReward.size() ? listReward[std::size_t(dayIndex)] : 0;
}

void DailyRewardUI::CheckDaily() {
    if (!player_) return;
    const CalendarDate today = CalendarDate::today();
    const std::string stored = player_->DailyReward();
    std::optional<DailyRewardRecord> parsed = DailyRewardRecord::parse(stored);
    if (!parsed) Log::warn("daily reward: stored record \"{}\" is damaged; read as a fresh install", stored);
    // value_or evaluates its argument even when the stored text parsed, so the fresh text must
    // itself be a valid record.
    DailyRewardRecord record = parsed.value_or(*DailyRewardRecord::parse(DailyRewardRecord::fresh));
    // Once the date is pulled back to today, the comparison below finds no earlier day and takes
    // the branch that offers nothing.
    if (record.date > today) {
        Log::warn("daily reward: stored day {} is after today; moved to today", stored);
        record.date = today;
        player_->setDailyReward(record.format());
    }
    // The day of the last token follows the same rule, so the token of tomorrow is not lost.
    if (std::optional<CalendarDate> granted = DailyRewardRecord::parseDate(player_->DailySpinDay());
        granted && *granted > today)
        player_->setDailySpinDay(DailyRewardRecord::formatDate(today));
    if (record.date < today) {
        // The new index is not stored until pay runs. With index 2 stored, index 3 is offered
        // today, and again tomorrow if nobody collects it.
        checkOrder = nextDayIndex(record.index);
        // Set before the panel is shown, because ShowDailyLoginReward picks the collect or
        // collected group from it.
        waiting_ = true;
        ShowDailyLoginReward();
        grantDailySpin(today);
    } else {
        // Already collected today: the stored index is today's own and does not advance. One
        // outside the cycle, such as -1, is shown as 0.
        checkOrder = record.index >= 0 && record.index < cycleDays ? record.index : 0;
        waiting_ = false;
    }
    checkCoin = coinsOf(checkOrder);
}

void DailyRewardUI::grantDailySpin(CalendarDate today) {
    // The token has its own stored day because the reward record keeps its old date until the
    // reward is collected, so each menu start before that comes through here again.
    std::optional<CalendarDate> granted = DailyRewardRecord::parseDate(player_->DailySpinDay());
    if (granted && *granted >= today) return;
    Prefs::Transaction grant; // the day's mark and its token together: a kill between them loses neither
    player_->setDailySpinDay(DailyRewardRecord::formatDate(today));
    player_->setRewardedLevelPlayToday(0);
    // Capped before adding, so a count already at the largest int stays there instead of
    // overflowing.
    player_->setSpin(std::min(player_->Spin(), std::numeric_limits<int>::max() - 1) + 1);
}

void DailyRewardUI::ShowDailyLoginReward() {
    checkCoin = coinsOf(checkOrder);
    for (std::size_t i = 0; i < listLoginItem.size(); ++i) {
        if (!listLoginItem[i]) continue;
        listLoginItem[i]->setItem(coinsOf(int(i)), int(i), checkOrder);
        // The cycle moves on by one per collection, so the days before today's are the ones collected.
        listLoginItem[i]->showCollected(int(i) < checkOrder || (int(i) == checkOrder && !waiting_));
    }
    if (groupCollect) groupCollect->setActive(waiting_);
    if (groupCollected) groupCollected->setActive(!waiting_);
    if (loginRewardPanel) loginRewardPanel->setActive(true);
}

void DailyRewardUI::OpenGift() { ShowDailyLoginReward(); }

void DailyRewardUI::pay(int coins) {
    // The ad's callback can arrive after the reward was already collected; the cleared flag turns
    // that second call into nothing.
    if (!player_ || !waiting_) return;
    Prefs::Transaction collection; // the coins and the collected day reach the disk together
    player_->addCoin(coins);
    player_->setDailyReward(DailyRewardRecord{CalendarDate::today(), checkOrder}.format());
    waiting_ = false;
    HideDailyPanel();
}

void DailyRewardUI::CollectReward() { pay(checkCoin); }

void DailyRewardUI::CollectX2Reward() {
    if (!waiting_) return;
    // The amount is read when the callback runs, and the reference is checked then because the
    // menu scene may be gone by that time.
    ShowRewardedWaterfall([self = Ref<DailyRewardUI>(*this)] {
        if (self) self->pay(2 * self->checkCoin);
    });
}

void DailyRewardUI::HideDailyPanel() {
    if (loginRewardPanel) loginRewardPanel->setActive(false);
}

Json DailyRewardUI::dump() const {
    return Json{{"dayIndex", checkOrder},
                {"todayCollected", !waiting_},
                {"panelShown", loginRewardPanel && loginRewardPanel->activeInHierarchy()},
                {"coins", checkCoin}};
}

} // namespace sd
