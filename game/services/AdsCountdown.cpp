/*
 * Runs a timer in update and hands over to a coroutine when it expires. Both the coroutine and
 * CheckShowAds freeze the time scale before calling the waterfall and rely on resumeGame to
 * restore it. The countdown is off once the warning starts and is switched back on when the game
 * resumes.
 */
#include "game/services/AdsCountdown.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"
#include "game/services/Waterfall.h"

namespace sd {
namespace {

bool anyInterstitialReady() {
    MediationBridge* mediation = MediationBridge::instance.get();
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    return (mediation && mediation->isReadyInter()) ||
           (bridge &&
            (bridge->canShowInterHigh() || bridge->canShowInterMedium() || bridge->canShowInterLow()));
}

} // namespace

float AdsCountdown::interval() const { return Prefs::getFloat(intervalKey_, defaultInterval_); }

void AdsCountdown::start() {
    timeRange_ = interval();
    Log::info("Time range {}", timeRange_);
}

void AdsCountdown::update() {
    if (!countTime) return;
    timeRange_ -= Time::deltaTime();
    if (timeRange_ > 0) return;
    // Resetting before the readiness test refills the interval and stops a warning still pending,
    // so two warnings never overlap.
    ResetCountTime();
    if (anyInterstitialReady())
        warning_ = startRoutine(warnThenShow());
    else
        countTime = true;
}

void AdsCountdown::ResetCountTime() {
    countTime = false;
    timeRange_ = interval();
    if (warning_) stopRoutine(warning_);
    warning_ = 0;
}

Routine AdsCountdown::warnThenShow() {
    for (int i = 0; i < 4; ++i)
        co_await waitSeconds(1);
    co_await waitSeconds(0.2f);
    // Nothing below waits, so from here ResetCountTime has no routine left to stop.
    warning_ = 0;
    Time::setTimeScale(0);
    Ref<AdsCountdown> self(this);
    // A false result means the callback will not run, so the game is resumed here; otherwise the
    // time scale would stay at 0.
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

void AdsCountdown::resumeGame(bool resumeCounting) {
    Time::setTimeScale(1);
    if (resumeCounting) countTime = true;
}

} // namespace sd
