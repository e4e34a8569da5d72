/*
 * Loads, shows and reloads the ad units listed in the settings, addressing each by its slot index.
 * Nothing loads until the network reports that it has started. A show stores the caller's
 * callbacks and clears the flags, the SDK's callbacks raise the flags, and update turns raised
 * flags into one call to the caller. A closed interstitial or rewarded ad also triggers a reload
 * here and in the mediation SDK. App-open ads follow their own path, with an expiry time and no
 * caller callback.
 */
#include "game/services/AdsManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"

namespace sd {
namespace {

constexpr auto appOpenLifetime = std::chrono::hours(4);

void logEvent(const char* name) {
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LogEvent(name);
}

} // namespace

SD_COMPONENT(AdsManager);

void AdsManager::awake() {
    AdSettings settings = AdSettings::load();
    interstitialIDList = settings.network.unitsOf(AdFormat::Interstitial);
    rewardedIDList = settings.network.unitsOf(AdFormat::Rewarded);
    appopenIDList = settings.network.unitsOf(AdFormat::AppOpen);
    network_ = std::make_unique<LocalAdNetwork>("network", settings.network, settings.playback);
    // The callback holds a Ref and tests it, because the component may be gone by the time the
    // network answers.
    network_->initialize([self = Ref<AdsManager>(this)](bool ok, const std::string& error) {
        if (!self) return;
        if (!ok) {
            Log::warn("ads: the ad network did not start: {}", error);
            return;
        }
        // Must be set before the three loads, which return at once while it is false.
        self->started_ = true;
        self->LoadAppOpenAd();
        self->LoadInterstitialAd();
        self->LoadRewardedAd();
    });
}

const std::vector<std::string>& AdsManager::idsOf(AdFormat format) const {
    // Static, so the reference returned for an unlisted format stays valid after the call.
    static const std::vector<std::string> none;
    switch (format) {
    case AdFormat::Interstitial:
        return interstitialIDList;
    case AdFormat::Rewarded:
        return rewardedIDList;
    case AdFormat::AppOpen:
        return appopenIDList;
    default:
        return none;
    }
}

// The order of the tests matters: the range is checked before the slot is indexed. With two units
// configured, id 2 gives false instead of reading past the end. A true result also proves that
// network_ is set and the id is in range, which the show methods rely on.
bool AdsManager::isReady(AdFormat format, int id) const {
    const auto& ids = idsOf(format);
    if (!network_ || id < 0 || id >= int(ids.size()) || ids[std::size_t(id)].empty()) return false;
    return network_->isLoaded(format, ids[std::size_t(id)]);
}

bool AdsManager::numberReadyInter(int id) const { return isReady(AdFormat::Interstitial, id); }

bool AdsManager::isReadyReward(int id) const { return isReady(AdFormat::Rewarded, id); }

// Drops whatever each configured unit holds and requests it anew, so an ad that was loaded but not
// shown is discarded too.
void AdsManager::reload(AdFormat format) {
    if (!started_) return;
    for (const std::string& id : idsOf(format)) {
        if (id.empty()) continue;
        network_->destroy(format, id);
        network_->load(format, id, {});
    }
}

void AdsManager::LoadInterstitialAd() { reload(AdFormat::Interstitial); }

void AdsManager::LoadRewardedAd() { reload(AdFormat::Rewarded); }

// Does the same as reload, but with a loaded callback, since the expiry has to be counted from the
// moment an ad arrives and not from the request.
void AdsManager::LoadAppOpenAd() {
    if (!started_) return;
    for (const std::string& id : appopenIDList) {
        if (id.empty()) continue;
        network_->destroy(AdFormat::AppOpen, id);
        network_->load(AdFormat::AppOpen, id,
                       {[self = Ref<AdsManager>(this)] {
                            if (self)
                                self->appOpenExpireTime_ = std::chrono::system_clock::now() + appOpenLifetime;
                        },
                        {}});
    }
}

bool AdsManager::ShowInterstialWithParam(int id, std::function<void()> onClose) {
    // Cleared before the new callback is stored, so a close still pending from an earlier show
    // cannot run it.
    interClosedFlag = false;
    onInterClose = std::move(onClose);
    // An unconfigured slot returns here without logging, so the fail event counts only units that
    // exist but could not show.
    if (id < 0 || id >= int(interstitialIDList.size()) || interstitialIDList[std::size_t(id)].empty())
        return false;
    AdShowCallbacks callbacks;
    callbacks.closed = [self = Ref<AdsManager>(this)] {
        if (self) self->onInterstitialClosed();
    };
    if (isReady(AdFormat::Interstitial, id) &&
        network_->show(AdFormat::Interstitial, interstitialIDList[std::size_t(id)], std::move(callbacks))) {
        logEvent("ad_inter_unit_show");
        return true;
    }
    logEvent("ad_inter_unit_fail");
    return false;
}

void AdsManager::onInterstitialClosed() {
    interClosedFlag = true;
    LoadInterstitialAd();
    if (MediationBridge* mediation = MediationBridge::instance.get()) mediation->LoadInter();
}

// Returns whether the ad started; the outcome comes later through one of the two callbacks. On
// false neither runs, because no close will be noted. An out-of-range id is caught by isReady
// before the list is indexed.
bool AdsManager::ShowRewardedWithParam(int id, std::function<void()> onCompleted,
                                       std::function<void()> onFailed) {
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    if (rewardedIDList.empty()) return false;
    AdShowCallbacks callbacks;
    // Earning the reward only sets a flag. Which callback runs is decided in update, once the ad
    // has closed.
    callbacks.rewarded = [self = Ref<AdsManager>(this)] {
        if (self) self->rewardCompletedFlag = true;
    };
    callbacks.closed = [self = Ref<AdsManager>(this)] {
        if (self) self->onRewardedClosed();
    };
    if (isReady(AdFormat::Rewarded, id) &&
        network_->show(AdFormat::Rewarded, rewardedIDList[std::size_t(id)], std::move(callbacks))) {
        logEvent("ad_reward_unit_show");
        return true;
    }
    logEvent("ad_reward_unit_fail");
    return false;
}

void AdsManager::onRewardedClosed() {
    rewardClosedFlag = true;
    LoadRewardedAd();
    if (MediationBridge* mediation = MediationBridge::instance.get()) mediation->LoadRewardAd();
}

int AdsManager::NumberAdAvailable() const {
    // The expiry starts at the clock's epoch, so this also gives -1 until a first app-open ad has
    // loaded.
    if (std::chrono::system_clock::now() >= appOpenExpireTime_) return -1;
    for (int i = 0; i < int(appopenIDList.size()); ++i)
        if (isReady(AdFormat::AppOpen, i)) return i;
    return -1;
}

// When no ad is usable this only requests new ones; they are not shown on arrival but wait for
// another call.
void AdsManager::ShowAppOpenAd() {
    int slot = NumberAdAvailable();
    if (slot < 0) {
        LoadAppOpenAd();
        return;
    }
    AdShowCallbacks callbacks;
    callbacks.closed = [self = Ref<AdsManager>(this)] {
        if (self) self->LoadAppOpenAd();
    };
    // A slot of 0 or more came through isReady, so network_ is not null here.
    network_->show(AdFormat::AppOpen, appopenIDList[std::size_t(slot)], std::move(callbacks));
}

void AdsManager::ShowAdsOnStartUp() {
    if (isAppOpenAdsShowOnStartUp)
        LoadAppOpenAd();
    else
        ShowAppOpenAd();
    // Set even when the first call found nothing to show, so that call uses up the one attempt.
    isAppOpenAdsShowOnStartUp = true;
}

void AdsManager::update() {
    if (rewardClosedFlag) {
        // Lowered before the callback runs, so a callback that starts another show does not have
        // its new state overwritten afterwards.
        rewardClosedFlag = false;
        // Copied, because the callback may start another rewarded ad and so replace the stored
        // functions while it is running. An ad closed without its reward selects rvFailed, which
        // may be empty.
        auto callback = rewardCompletedFlag ? rvCompletetd : rvFailed;
        rewardCompletedFlag = false;
        if (callback) callback();
    }
    if (interClosedFlag) {
        interClosedFlag = false;
        if (onInterClose) onInterClose();
    }
}

// Lists follow slot order, and an unconfigured slot reports false, the same as one with no ad
// loaded.
Json AdsManager::loadedSlots() const {
    Json slots = Json::object();
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        Json list = Json::array();
        for (int i = 0; i < int(idsOf(format).size()); ++i)
            list.push_back(isReady(format, i));
        slots[std::string(adFormatName(format))] = list;
    }
    return slots;
}

} // namespace sd
