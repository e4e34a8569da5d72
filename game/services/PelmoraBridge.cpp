/*
 * Forwards each service call to the manager that handles it, and does nothing or returns an empty
 * result when that manager is not set. Interstitials pass a time gate both when asked whether they
 * can show and when shown, and a successful show restarts it. Rewarded and app-open ads have no
 * gate here. The instance that claims the singleton also publishes the state of both ad sources to
 * the state dump.
 */
#include "game/services/PelmoraBridge.h"

#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/time/Time.h"
#include "game/services/MediationBridge.h"

namespace sd {
namespace {

constexpr const char* timeShowAdsKey = "TimeShowAds";
constexpr float defaultTimeShowAds = 45;

// Looks up both bridges anew on each dump and tolerates either being absent: a missing source or
// no ad on screen becomes null, and a missing bridge reports 0 as its last show time.
Json adsDump() {
    Json dump = Json::object();
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    MediationBridge* mediation = MediationBridge::instance.get();
    dump["network"] = bridge && bridge->adsHigh ? bridge->adsHigh->loadedSlots() : Json(nullptr);
    MediationManager* manager = mediation ? mediation->manager.get() : nullptr;
    dump["mediation"] = manager ? Json{{"interstitial", manager->isReadyInter()},
                                       {"rewarded", manager->isReadyRewardedVideo()}}
                                : Json(nullptr);
    AdOverlay* overlay = Engine::instance().scenes().persistent().findObjectOfType<AdOverlay>();
    const AdPresentation* showing = overlay ? overlay->current() : nullptr;
    dump["showing"] = showing ? Json{{"source", showing->source},
                                     {"format", adFormatName(showing->format)},
                                     {"unit", showing->unitId},
                                     {"elapsed", overlay->elapsed()}}
                              : Json(nullptr);
    dump["lastTimeShowAd"] = {{"facade", bridge ? bridge->lastTimeShowAd : 0.f},
                              {"mediation", mediation ? mediation->lastTimeShowAd : 0.f}};
    return dump;
}

} // namespace

SD_COMPONENT(PelmoraBridge);

void PelmoraBridge::awake() {
    // An instance that fails the claim stops here, so the dump is registered only by the one that
    // holds it.
    if (!claimSingleton(instance, *this, true)) return;
    StateDump::add("ads", adsDump);
}

void PelmoraBridge::onDestroy() {
    // Tested because a rejected duplicate is destroyed too, and it must not remove the dump entry
    // of the live instance.
    if (instance == this) StateDump::remove("ads");
}

float PelmoraBridge::TimeShowAds() { return Prefs::getFloat(timeShowAdsKey, defaultTimeShowAds); }

void PelmoraBridge::setTimeShowAds(float seconds) { Prefs::setFloat(timeShowAdsKey, seconds); }

// With the last ad at game time 100 and a setting of 45, this turns true at 145. The setting is
// read on each call, so a change applies at once.
bool PelmoraBridge::pacingPassed() const { return Time::time() - lastTimeShowAd >= TimeShowAds(); }

// False can mean either that the gate is still closed or that the unit has no ad loaded; callers
// cannot tell which.
bool PelmoraBridge::canShowInter(int id) const {
    return pacingPassed() && adsHigh && adsHigh->numberReadyInter(id);
}

bool PelmoraBridge::canShowReward(int id) const { return adsHigh && adsHigh->isReadyReward(id); }

bool PelmoraBridge::ShowInterstitial(int id, std::function<void()> onClose) {
    // The gate is tested before the callback is handed over, so an early call leaves the ad
    // manager's stored callback and flags untouched.
    if (!pacingPassed() || !adsHigh || !adsHigh->ShowInterstialWithParam(id, std::move(onClose)))
        return false;
    // Reached only when an ad started, so failed attempts do not restart the gate.
    lastTimeShowAd = Time::time();
    return true;
}

void PelmoraBridge::LoadInterAd() {
    if (adsHigh) adsHigh->LoadInterstitialAd();
}

// Neither checks nor moves lastTimeShowAd, so watching a rewarded ad does not postpone the next
// interstitial.
bool PelmoraBridge::ShowRewarded(int id, std::function<void()> onCompleted, std::function<void()> onFailed) {
    return adsHigh && adsHigh->ShowRewardedWithParam(id, std::move(onCompleted), std::move(onFailed));
}

void PelmoraBridge::LoadRewardAd() {
    if (adsHigh) adsHigh->LoadRewardedAd();
}

void PelmoraBridge::ShowAppOpen() {
    if (adsHigh) adsHigh->ShowAdsOnStartUp();
}

void PelmoraBridge::LogEvent(std::string_view eventName) {
    if (analytics) analytics->LogGameEvent(eventName);
}

// The address is a reflected field that scene data can set, so anything other than a web address
// is logged and not opened.
void PelmoraBridge::RateGame() {
    if (!Http::isWebUrl(url)) {
        Log::warn("RateGame: the store page \"{}\" is not an http or https address", url);
        return;
    }
    openUrl(url);
}

void PelmoraBridge::ShowPromotion() {
    if (promo) promo->ShowPromotion();
}

void PelmoraBridge::HidePromotion() {
    if (promo) promo->HidePromotion();
}

// Without an analytics manager the answer is "", the same as for an unknown name.
std::string PelmoraBridge::GetConfig(std::string_view cfgName) const {
    return analytics ? analytics->GetConfigData(cfgName) : std::string();
}

void PelmoraBridge::ShowAudioAd() { Log::debug("audio ads: none available"); }

void PelmoraBridge::ShowAudioAdEditor() { Log::debug("audio ads: none available"); }

void PelmoraBridge::PauseAudioAds(bool pause) {
    Log::debug("audio ads: {} (no audio-ad SDK)", pause ? "pause" : "resume");
}

} // namespace sd
