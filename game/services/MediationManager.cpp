#include "game/services/MediationManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/LocalMediationSdk.h"
#include "game/services/PelmoraBridge.h"

namespace sd {
namespace {

void logMediationEvent(const char* name) {
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LogEvent(name);
}

} // namespace

SD_COMPONENT(MediationManager);

void MediationManager::awake() {
    AdSettings settings = AdSettings::load();
    sdk_ = std::make_unique<LocalMediationSdk>(settings.mediation, settings.playback);
    sdk_->initialize([self = Ref<MediationManager>(this)](bool ok, const std::string& error) {
        if (!self) return;
        if (!ok) {
            Log::warn("mediation: the SDK did not start: {}", error);
            return;
        }
        self->isAdsEnabled = true;
        self->LoadRewardedAd();
        self->LoadInterstitial();
    });
}

bool MediationManager::isReadyInter() const { return sdk_ && sdk_->isInterstitialReady(); }

bool MediationManager::isReadyRewardedVideo() const { return sdk_ && sdk_->isRewardedReady(); }

void MediationManager::LoadInterstitial() {
    if (isAdsEnabled) sdk_->loadInterstitial({});
}

void MediationManager::LoadRewardedAd() {
    if (isAdsEnabled) sdk_->loadRewarded({});
}

bool MediationManager::ShowInterstitial(std::function<void()> onClose) {
    interClosedFlag = false;
    onInterClose = std::move(onClose);
    AdShowCallbacks callbacks;
    callbacks.closed = [self = Ref<MediationManager>(this)] {
        if (!self) return;
        self->interClosedFlag = true;
        if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LoadInterAd();
        self->LoadInterstitial();
    };
    if (isReadyInter() && sdk_->showInterstitial(std::move(callbacks))) {
        logMediationEvent("ads_inter_show");
        return true;
    }
    LoadInterstitial();
    logMediationEvent("ads_inter_show_fail");
    return false;
}

bool MediationManager::ShowReward(std::function<void()> onCompleted, std::function<void()> onFailed) {
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    AdShowCallbacks callbacks;
    // Pays only for an ad watched to its end, like the ad network's units.
    callbacks.rewarded = [self = Ref<MediationManager>(this)] {
        if (self) self->rewardCompletedFlag = true;
    };
    callbacks.closed = [self = Ref<MediationManager>(this)] {
        if (!self) return;
        self->rewardClosedFlag = true;
        if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LoadRewardAd();
        self->LoadRewardedAd();
    };
    if (isReadyRewardedVideo() && sdk_->showRewarded(std::move(callbacks))) {
        logMediationEvent("ads_reward_show");
        return true;
    }
    LoadRewardedAd();
    logMediationEvent("ads_reward_fail");
    return false;
}

void MediationManager::update() {
    if (interClosedFlag) {
        interClosedFlag = false;
        if (onInterClose) onInterClose();
    }
    if (rewardClosedFlag) {
        rewardClosedFlag = false;
        auto callback = rewardCompletedFlag ? rvCompletetd : rvFailed;
        rewardCompletedFlag = false;
        if (callback) callback();
    }
}

} // namespace sd
