/*
 * Keeps a least time between mediation interstitials and passes the other requests on to the
 * manager. An interstitial is tried only when the stored interval has passed and the manager
 * reports one ready, and a successful show restarts the interval. Without a manager, the show and
 * load calls do nothing and the ready checks return false.
 */
#include "game/services/MediationBridge.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "game/services/PelmoraBridge.h"

namespace sd {
namespace {

constexpr const char* mediationTimeShowAdsKey = "Mediation_TimeShowAds";
constexpr float defaultMediationTimeShowAds = 45;

} // namespace

SD_COMPONENT(MediationBridge);

void MediationBridge::awake() { claimSingleton(instance, *this, true); }

float MediationBridge::TimeShowAds() {
    return storedInterval(mediationTimeShowAdsKey, defaultMediationTimeShowAds);
}

void MediationBridge::setTimeShowAds(float seconds) { Prefs::setFloat(mediationTimeShowAdsKey, seconds); }

// With an interval of 45 and a last show at 100, time 144 is too early and 145 passes.
// lastTimeShowAd starts at 0, so the first ad waits too.
bool MediationBridge::canShowInterMediation() const { return Time::time() - lastTimeShowAd >= TimeShowAds(); }

bool MediationBridge::isReadyInter() const {
    return canShowInterMediation() && manager && manager->isReadyInter();
}

bool MediationBridge::ShowInterMediation(std::function<void()> onClose) {
    // isReadyInter has already ruled out a null manager. A refused show returns before the time is
    // stamped, so it does not delay the next try.
    if (!isReadyInter() || !manager->ShowInterstitial(std::move(onClose))) return false;
    lastTimeShowAd = Time::time();
    return true;
}

void MediationBridge::LoadInter() {
    if (manager) manager->LoadInterstitial();
}

void MediationBridge::LoadRewardAd() {
    if (manager) manager->LoadRewardedAd();
}

bool MediationBridge::canShowRewardMediation() const { return manager && manager->isReadyRewardedVideo(); }

bool MediationBridge::ShowRewardMediation(std::function<void()> onCompleted, std::function<void()> onFailed) {
    return manager && manager->ShowReward(std::move(onCompleted), std::move(onFailed));
}

void MediationBridge::ShowBanner() {
    if (manager) manager->ShowBanner();
}

void MediationBridge::HiddenBanner() {
    if (manager) manager->HiddenBanner();
}

void MediationBridge::LoadBanner() {
    if (manager) manager->InitBanner();
}

bool MediationBridge::isReadyBanner() const { return manager && manager->isBannerLoaded; }

} // namespace sd
