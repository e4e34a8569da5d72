/*
 * Settles an attempt's results and then animates them. show does the settling in one go: it clears
 * what the last attempt left on the panel, records the best score, derives and pays the coins,
 * stores the figures in countValues_ and starts runAnimated. That routine only presents: it counts
 * the labels up, then calls showFollowUps and brings in the buttons, reading coinEarnedAmount and
 * bestScore as show left them. The button handlers work later from the same fields and the current
 * level, and the two that play an ad turn to tellNoVideo when none starts.
 */
#include "game/screens/EndgameUIController.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/Level.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/PanelMission.h"
#include "game/services/Waterfall.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace sd {

SD_COMPONENT(EndgameUIController);

namespace {

constexpr float offersDelay = 0.15f;
constexpr float buttonsDelay = 0.1f;
constexpr int ceilingBonusMin = 11;
constexpr int ceilingBonusMax = 999;

bool editorMode() { return GameData::gameMode == GameMode::EDITOR; }

// Pays nothing when there is no player data object.
void addCoins(int amount) {
    if (Ref<PlayerPersistentData> player = PlayerPersistentData::instance()) player->addCoin(amount);
}

} // namespace

void EndgameUIController::reflect(Fields<EndgameUIController>& f) {
    f.field("coin", &EndgameUIController::coin, "coins earned")
        .field("damage", &EndgameUIController::damage, "damage score")
        .field("air", &EndgameUIController::air, "air-time score")
        .field("flip", &EndgameUIController::flip, "flip score")
        .field("bone", &EndgameUIController::bone, "bone-break score")
        .field("vehicle", &EndgameUIController::vehicle, "vehicle-break score")
        .field("dismember", &EndgameUIController::dismember, "dismember score")
        .field("total", &EndgameUIController::total, "total score")
        .field("noVideo", &EndgameUIController::noVideo, "the notice that no video is ready")
        .field("moreCoin", &EndgameUIController::moreCoin, "double-coins offer")
        .field("lbLevelPrice", &EndgameUIController::lbLevelPrice, "current level's price")
        .field("x2Group", &EndgameUIController::x2Group, "double-coins offer group")
        .field("buttonAgain", &EndgameUIController::buttonAgain)
        .field("buttonUnlock", &EndgameUIController::buttonUnlock)
        .field("buttonAdsTryMore", &EndgameUIController::buttonAdsTryMore)
        .field("grdButton", &EndgameUIController::grdButton, "lays the buttons out")
        .field("x2Button", &EndgameUIController::x2Button, "pulse of the double-coins button")
        .field("highScoreBonus", &EndgameUIController::highScoreBonus, "fade of the new-best badge")
        .field("replayButton", &EndgameUIController::replayButton)
        .field("tomenuButton", &EndgameUIController::tomenuButton)
        .field("toEditroButton", &EndgameUIController::toEditroButton);
}

void EndgameUIController::awake() {
    // The dump callback holds a reference it can test, and gives an empty value once the panel is
    // gone. The entry is registered with this object as owner, matching the removal in onDestroy.
    Ref<EndgameUIController> self(*this);
    StateDump::add(
        "results",
        [self] {
            if (!self) return Json();
            auto text = [](const Ref<UILabel>& label) { return label ? label->text : std::string(); };
            return Json{{"shown", self->gameObject().activeInHierarchy()},
                        {"coinEarnedAmount", self->coinEarnedAmount},
                        {"bestScore", self->bestScore},
                        {"noVideoShown", self->noVideo && self->noVideo->activeSelf()},
                        {"labels",
                         {{"damage", text(self->damage)},
                          {"air", text(self->air)},
                          {"flip", text(self->flip)},
                          {"bone", text(self->bone)},
                          {"vehicle", text(self->vehicle)},
                          {"dismember", text(self->dismember)},
                          {"coin", text(self->coin)},
                          {"total", text(self->total)}}}};
        },
        this);
}

void EndgameUIController::onDestroy() { StateDump::remove("results", this); }

// Gives 0 when no level is loaded, and levelPrice does the same, so callers need no check of their
// own.
int EndgameUIController::levelID() const {
    Ref<GameController> gc = GameController::instance;
    return gc && gc->currentLevel ? gc->currentLevel->levelID : 0;
}

int EndgameUIController::levelPrice() const {
    Ref<GameController> gc = GameController::instance;
    return gc && gc->currentLevel ? gc->currentLevel->price : 0;
}

void EndgameUIController::setVisible(const Ref<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

int EndgameUIController::coinsForScore(long long totalscore, bool newBest) const {
    // A score beyond 32 bits would wrap to a negative payout; hold it at the ends instead.
    auto score = std::int32_t(std::clamp<long long>(totalscore, 0, std::numeric_limits<std::int32_t>::max()));
    // The fraction is dropped: at 30 points per coin, 9000 points give 300 coins and 29 points
    // give none.
    int c = int(float(score) / coinExchangeRate);
    // Applies from 15001 coins with the default ceiling; exactly 15000 is still paid as it is. The
    // upper bound is passed plus one so that 999 itself can be drawn.
    if (c > scoreCeilValue) c = scoreCeilValue + Random::range(ceilingBonusMin, ceilingBonusMax + 1);
    if (newBest) {
        // Taken after the ceiling, so it also counts the random part. 300 coins add 15 and make
        // 315; a share below one coin is raised to 1, so a new best worth 0 coins still pays 1.
        int bonus = int(highScoreExchangeRate * float(c));
        if (bonus < 1)
            bonus = 1;
        else if (bonus > c)
            bonus = c;
        c += bonus;
    }
    return c;
}

void EndgameUIController::show(long long totalscore, long long damagescore, long long airscore,
                               long long flipscore, long long bonescore, long long vehiclescore,
                               long long dismemberscore) {
    // Hides what the previous attempt's follow-up step switched on, since the same panel serves
    // one attempt after another.
    for (const Ref<GameObject>& button :
         {replayButton, tomenuButton, buttonUnlock, buttonAdsTryMore, x2Group, noVideo})
        setVisible(button, false);
    if (highScoreBonus) highScoreBonus->gameObject().setActive(false);
    if (lbLevelPrice) lbLevelPrice->text = std::to_string(levelPrice());

    if (editorMode()) {
        // An editor map keeps its best score in its own record, not in the player's per-level
        // scores.
        bestScore = isBestScore(totalscore);
    } else {
        Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
        bestScore = player && player->setBestScore(levelID(), totalscore);
    }

    int c = coinsForScore(totalscore, bestScore);
    // Editor attempts earn nothing. The zero also keeps the double-coins group hidden below and in
    // showFollowUps.
    if (editorMode()) c = 0;
    coinEarnedAmount = c;
    // Paid with the best score, not after the count-up: closing the game during the count keeps both.
    Prefs::Transaction payout;
    addCoins(coinEarnedAmount);

    for (const Ref<UILabel>& label : {coin, damage, air, flip, bone, vehicle, dismember})
        if (label) label->text = "0";
    if (total) total->text = std::to_string(totalscore);
    // A count-up still running from an earlier show would write to the same labels. This also ends
    // a pending hideNoVideo, so its id is cleared to keep tellNoVideo from stopping a routine that
    // no longer exists.
    stopAllRoutines();
    noVideoRoutine_ = 0;

    Ref<GameController> gc = GameController::instance;
    if (gc && gc->currentLevel && gc->pMission) {
        const UnlockMission& mission = gc->currentLevel->specialUnlock;
        // Only for a level that carries an unlock mission which was not already done when the
        // attempt began.
        if (mission.amount > 0 && !mission.doneFromStart) gc->pMission->ShowMission(mission);
    }

    // Filled before the routine starts, as runAnimated reads its targets from here.
    countValues_ = {damagescore, airscore, flipscore, bonescore, vehiclescore, dismemberscore, c};
    cRunAnimated = startRoutine(runAnimated());
    // The offer shows during the count-up too, and already names this attempt's coins (not the last one's).
    if (moreCoin) moreCoin->text = "+" + std::to_string(c);
    setVisible(x2Group, c != 0);
}

Routine EndgameUIController::runAnimated() {
    // Must keep the order of countValues_, because the loop pairs the two by index. A label that
    // is not assigned still takes its time in the sequence.
    const std::array<UILabel*, 7> labels{damage.get(),  air.get(),       flip.get(), bone.get(),
                                         vehicle.get(), dismember.get(), coin.get()};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Doubles hold every 32-bit score exactly, so the count always lands on its value.
        double value = double(countValues_[i]);
        double run = 0;
        // The same share of the value is added at each fixed step, so large and small figures take
        // equally long. With a step of 0.02 s and timeRun at 0.18, a score of 900 rises by about
        // 100 a step.
        double step = double(Time::fixedDeltaTime()) * value / double(timeRun);
        do {
            // Stops the last step from overshooting the value. A figure of 0 writes "0" once,
            // waits one step and moves on to the next label.
            run = std::clamp(run + step, std::min(run, value), std::max(run, value));
            if (labels[i]) labels[i]->text = std::to_string((long long)run);
            co_await waitFixedStep();
        } while (run < value);
    }

    co_await waitSeconds(offersDelay);
    showFollowUps();
    co_await waitSeconds(buttonsDelay);

    bool editor = editorMode();
    setVisible(tomenuButton, !editor);
    setVisible(toEditroButton, editor);

    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    int id = levelID();
    // Uses the same "LEVEL" plus id key that UnlockLevel buys under, so a level bought there
    // counts as owned the next time.
    bool owned = player && player->hasShopItem("LEVEL" + std::to_string(id), id);
    setVisible(buttonUnlock, !owned);
    setVisible(replayButton, owned);
    setVisible(buttonAdsTryMore, !owned);
    // Comes after the visibility changes so that the layout is worked out for the final set of
    // buttons.
    if (grdButton) grdButton->reposition();
}

void EndgameUIController::showFollowUps() {
    // show opens the offer for any coins at all, but it stays past the count-up only from 101
    // coins.
    if (coinEarnedAmount > 100) {
        setVisible(x2Group, true);
        if (x2Button) {
            // Rewound first, since the tween may have been played for an earlier attempt.
            x2Button->resetToBeginning();
            x2Button->playForward();
        }
    } else {
        setVisible(x2Group, false);
    }
    if (!highScoreBonus) return;
    if (bestScore) {
        highScoreBonus->gameObject().setActive(true);
        highScoreBonus->resetToBeginning();
        highScoreBonus->playForward();
    } else {
        highScoreBonus->setEnabled(false);
        highScoreBonus->gameObject().setActive(false);
    }
}

bool EndgameUIController::isBestScore(long long score) {
    for (LevelEditor record : GameDataEditorMode::GetLevelEditor()) {
        if (record.isDelete || record.id != GameDataEditorMode::id_level_current) continue;
        // Matching the stored best is not a new best. The first live record with the current id
        // decides, and later ones are not looked at.
        if (record.bestScore >= score) return false;
        record.bestScore = score;
        // The loop works on a copy, so the new score lasts only through this write.
        GameDataEditorMode::WriteLevelEditor(record);
        return true;
    }
    return false;
}

void EndgameUIController::X2Coin() {
    Ref<EndgameUIController> self(*this);
    // Adds the attempt's coins a second time, on top of what show already paid, and then hides the
    // offer so that it cannot be taken again from the panel.
    bool showing = ShowRewardedWaterfall([self] {
        if (!self) return;
        addCoins(self->coinEarnedAmount);
        setVisible(self->x2Group, false);
    });
    if (!showing) tellNoVideo();
}

void EndgameUIController::tellNoVideo() {
    if (!noVideo) return;
    noVideo->setActive(true);
    // Without this the earlier timer would hide the notice partway through the new period.
    if (noVideoRoutine_) stopRoutine(noVideoRoutine_);
    noVideoRoutine_ = startRoutine(hideNoVideo());
}

Routine EndgameUIController::hideNoVideo() {
    co_await waitRealtime(noVideoSeconds);
    setVisible(noVideo, false);
    // Marks the timer as finished, so the next tellNoVideo has nothing to stop.
    noVideoRoutine_ = 0;
}

void EndgameUIController::UnlockLevel() {
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    int price = levelPrice();
    if (!player || player->Coin() < price) return;
    // The purchase itself can still be refused; the buttons change places only once it went
    // through.
    if (!player->buyItem("LEVEL" + std::to_string(levelID()), price)) return;
    setVisible(buttonUnlock, false);
    setVisible(replayButton, true);
}

void EndgameUIController::WatchAdTryOnceMore() {
    // The callback keeps no hold on this panel and looks the controller up when it runs, as either
    // may have gone by then.
    bool showing = ShowRewardedWaterfall([] {
        if (GameController::instance)
            GameController::instance->resetSimulate();
        else
            Log::warn("WatchAdTryOnceMore: no game controller to start a new attempt");
    });
    if (!showing) tellNoVideo();
}

} // namespace sd
