/*
 * Drives the mediation SDK's ads and brings its events back to the main thread. awake starts the
 * SDK, and onStarted then enables loading and requests the first ads. When a full-screen ad
 * closes, the event passes through the dispatcher, which sets a flag and asks for new ads; update
 * later sees the flag and runs the caller's callback. The load calls do nothing until the SDK has
 * started.
 */
#include "game/services/MediationManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/LocalMediationSdk.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/PelmoraBridge.h"
#include "game/services/RevenueReport.h"

namespace sd {
namespace {

void logMediationEvent(const char* name) {
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LogEvent(name);
}

// An SDK callback, run by the dispatcher on the main thread while the manager lives.
template <typename Fn> auto onMain(Ref<MediationManager> self, Fn fn) {
    // Wraps fn as a callback that any thread may call. The arguments are copied into the queued
    // action, since references from the SDK need not outlive its call, and the Ref is tested when
    // the action runs, not when it is posted.
    return [self, fn](auto&&... args) {
        MainThreadDispatcher::Enqueue([self, fn, args...] {
            if (self) fn(*self, args...);
        });
    };
}

} // namespace

SD_COMPONENT(MediationManager);

void MediationManager::awake() {
    MainThreadDispatcher::Instance(); // made here, on the main thread, before any SDK thread posts
    AdSettings settings = AdSettings::load();
    sdk_ = std::make_unique<LocalMediationSdk>(settings.mediation, settings.playback);
    Ref<MediationManager> self(this);
    sdk_->initialize(onMain(self, [](MediationManager& m, bool ok, const std::string& error) {
        if (ok)
            m.onStarted();
        else
            Log::warn("mediation: the SDK did not start: {}", error);
    }));
}

void MediationManager::onStarted() {
    sdk_->setImpressionListener([](const ImpressionData& data) {
        // The data is copied and no manager is captured, so a queued revenue report still runs
        // after this manager is gone.
        MainThreadDispatcher::Enqueue([data] { ReportMediationRevenue(data); });
    });
    // Must be set before the loads below, which return at once while it is false.
    isAdsEnabled = true;
    LoadRewardedAd();
    LoadBanner();
    // Hides the banner right after requesting it, so showing it is left to ShowBanner.
    HiddenBanner();
    LoadInterstitial();
}

void MediationManager::onDestroy() {
    if (sdk_) sdk_->setImpressionListener(nullptr);
    sdk_.reset();
}

bool MediationManager::isReadyInter() const { return sdk_ && sdk_->isInterstitialReady(); }
bool MediationManager::isReadyRewardedVideo() const { return sdk_ && sdk_->isRewardedReady(); }

void MediationManager::LoadInterstitial() {
    if (isAdsEnabled) sdk_->loadInterstitial({});
}

void MediationManager::LoadRewardedAd() {
    if (isAdsEnabled) sdk_->loadRewarded({});
}

void MediationManager::LoadBanner() {
    if (!isAdsEnabled) return;
    Ref<MediationManager> self(this);
    sdk_->loadBanner(
        {onMain(self, [](MediationManager& m) { m.bannerLoaded(); }),
         onMain(self, [](MediationManager& m, const std::string&) { m.isBannerLoaded = false; })});
}

void MediationManager::InitBanner() {
    // isAdsEnabled is tested when the delay ends, not when InitBanner is called.
    invoke([this] { LoadBanner(); }, 0.5f);
}

void MediationManager::ShowBanner() {
    if (sdk_) sdk_->showBanner();
}

void MediationManager::HiddenBanner() {
    if (sdk_) sdk_->hideBanner();
}

bool MediationManager::ShowInterstitial(std::function<void()> onClose) {
    // The flag is cleared and the callback stored before the SDK is asked to show, so both are in
    // place when the close event arrives.
    interClosedFlag = false;
    onInterClose = std::move(onClose);
    AdShowCallbacks callbacks;
    callbacks.closed = onMain(Ref<MediationManager>(this), [](MediationManager& m) {
        m.interClosedFlag = true;
        if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LoadInterAd();
        m.LoadInterstitial();
    });
    // isReadyInter also guards against a null sdk_. When the show is refused, a new load is
    // requested so that a later try can succeed.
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
    callbacks.closed = onMain(Ref<MediationManager>(this), [](MediationManager& m) {
        // Both flags are set together, so update picks rvCompletetd after a close.
        m.rewardClosedFlag = m.rewardCompletedFlag = true;
        if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LoadRewardAd();
        m.LoadRewardedAd();
    });
    if (isReadyRewardedVideo() && sdk_->showRewarded(std::move(callbacks))) {
        logMediationEvent("ads_reward_show");
        return true;
    }
    // A refused show reports only through the return value and the logged event; neither callback
    // is called here.
    LoadRewardedAd();
    logMediationEvent("ads_reward_fail");
    return false;
}

void MediationManager::update() {
    if (interClosedFlag) {
        interClosedFlag = false;
        if (onInterClose) onInterClose();
        LoadInterstitial();
    }
    if (rewardClosedFlag) {
        // The callback is copied and the flags are cleared before it runs, because it may call
        // ShowReward again, which replaces the stored callbacks and resets the flags.
        auto callback = rewardCompletedFlag ? rvCompletetd : rvFailed;
        rewardClosedFlag = rewardCompletedFlag = false;
        if (callback) callback();
        LoadRewardedAd();
    }
}

} // namespace sd
