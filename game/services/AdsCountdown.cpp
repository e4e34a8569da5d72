/*
 * Runs a scene's ad countdown with a per-frame update() and one coroutine. When the time runs out,
 * ResetCountTime() refills it and turns counting off, then warnThenShow() takes over or counting
 * is switched straight back on. The coroutine and CheckShowAds() both stop the clock, start the
 * waterfall and end in resumeGame(), either from the close callback or at once when nothing could
 * be shown.
 */
#include "game/services/AdsCountdown.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "game/progress/GameFlowData.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"
#include "game/services/Waterfall.h"

#include <cmath>
#include <fmt/format.h>

namespace sd {
namespace {

bool anyInterstitialReady() {
    MediationBridge* mediation = MediationBridge::instance.get();
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    return (mediation && mediation->isReadyInter()) ||
           (bridge &&
            (bridge->canShowInterHigh() || bridge->canShowInterMedium() || bridge->canShowInterLow()));
}

void setShown(const Ref<UILabel>& label, bool shown) {
    if (label) label->gameObject().setActive(shown);
}

} // namespace

std::string AdsCountdown::warningCaption(int seconds) {
    std::string pattern = "Ads in {0} seconds";
    // When text() gives back the key itself, that counts as no translation and the English pattern
    // stays.
    if (Ref<GameFlowData> data = GameFlowData::instance())
        if (std::string text = data->text("adsinseconds"); text != "adsinseconds") pattern = text;
    std::string number = std::to_string(seconds);
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, number);
    return pattern;
}

float AdsCountdown::interval() const { return storedInterval(intervalKey_, defaultInterval_); }

void AdsCountdown::start() {
    timeRange_ = interval();
    Log::info("Time range {}", timeRange_);
    if (labelWaiting)
        if (Ref<GameFlowData> data = GameFlowData::instance())
            if (std::string text = data->text("adswaiting"); text != "adswaiting") labelWaiting->text = text;
    setShown(labelCount, false);
    showWaiting(false);
}

void AdsCountdown::storeTimeRange() {
    // The running value is kept once per whole second, without waiting for the disk: a synced write every
    // second would stall the frame it falls in, and losing a second of the countdown costs nothing.
    int whole = int(std::ceil(std::max(0.f, timeRange_)));
    // Rounding up makes 29.4 store 30, and nothing more is written until the value reaches 29. The
    // initial -1 can't equal a clamped value, so the first call writes.
    if (whole == storedWhole_) return;
    storedWhole_ = whole;
    Prefs::setFloatUnsynced(rangeKey_, float(whole));
}

void AdsCountdown::update() {
    if (!countTime) return;
    timeRange_ -= Time::deltaTime();
    storeTimeRange();
    if (timeRange_ > 0) return;
    // The reset must come before startRoutine(), because it stops and clears warning_. It also
    // clears countTime, which is why the branch without a ready ad sets it again.
    ResetCountTime();
    if (anyInterstitialReady())
        warning_ = startRoutine(warnThenShow());
    else
        countTime = true;
}

void AdsCountdown::ResetCountTime() {
    countTime = false;
    timeRange_ = interval();
    storeTimeRange();
    setShown(labelCount, false);
    showWaiting(false);
    if (warning_) stopRoutine(warning_);
    warning_ = 0;
}

std::string AdsCountdown::warningText() const {
    return labelCount && labelCount->gameObject().activeInHierarchy() ? labelCount->text : "";
}

void AdsCountdown::showWaiting(bool shown) {
    waiting_ = shown;
    if (bg) bg->setActive(shown);
    setShown(labelWaiting, shown);
}

Routine AdsCountdown::warnThenShow() {
    setShown(labelCount, true);
    // The captions 4, 3, 2 and 1 stay for a second and 0 for 0.2, so the warning lasts 4.2 game
    // seconds.
    for (int seconds = 4; seconds >= 0; --seconds) {
        if (labelCount) labelCount->text = warningCaption(seconds);
        co_await waitSeconds(seconds > 0 ? 1.f : 0.2f);
    }
    // The routine forgets its own id here so that a later ResetCountTime() doesn't try to stop it.
    warning_ = 0;
    setShown(labelCount, false);
    showWaiting(true);
    Time::setTimeScale(0);
    Ref<AdsCountdown> self(this);
    if (!ShowInterstitialWaterfall([self] {
            if (self) self->resumeGame(true);
        }))
        resumeGame(true);
}

void AdsCountdown::CheckShowAds() {
    Time::setTimeScale(0);
    Ref<AdsCountdown> self(this);
    if (!ShowInterstitialWaterfall([self] {
            if (self) self->resumeGame(self->resumesAfterCheck_);
        }))
        resumeGame(resumesAfterCheck_);
}

// With false, countTime keeps its value; it is not cleared.
void AdsCountdown::resumeGame(bool resumeCounting) {
    Time::setTimeScale(1);
    if (resumeCounting) countTime = true;
    showWaiting(false);
}

} // namespace sd
