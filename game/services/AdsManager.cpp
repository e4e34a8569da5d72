/*
 * Loads, shows and reloads ads of five formats through one network object, addressing them by slot
 * index into the id list of the format. awake() fills the lists and starts the network, and
 * loading is refused until its callback sets started_. A closed interstitial or rewarded ad raises
 * a flag and starts a reload, and update() later hands the result to the caller. Banner and mrec
 * readiness is kept in bool lists parallel to the ids, while the other formats ask the network
 * directly.
 */
#include "game/services/AdsManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"
#include "game/services/RevenueReport.h"

namespace sd {
namespace {

void logNetworkEvent(const char* name) {
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LogEvent(name);
}

// An empty id fails here just like an index off either end, so callers can index the list and use
// the id once this returns true.
bool inRange(const std::vector<std::string>& ids, int id) {
    return id >= 0 && id < int(ids.size()) && !ids[std::size_t(id)].empty();
}

} // namespace

SD_COMPONENT(AdsManager);

void AdsManager::awake() {
    AdSettings settings = AdSettings::load();
    interstitialIDList = settings.network.unitsOf(AdFormat::Interstitial);
    rewardedIDList = settings.network.unitsOf(AdFormat::Rewarded);
    appopenIDList = settings.network.unitsOf(AdFormat::AppOpen);
    bannerIDList = settings.network.unitsOf(AdFormat::Banner);
    mrecIDList = settings.network.unitsOf(AdFormat::Mrec);
    isBannerLoadedList.assign(bannerIDList.size(), false);
    isMrecLoadedList.assign(mrecIDList.size(), false);
    network_ = std::make_unique<LocalAdNetwork>("network", settings.network, settings.playback);
    network_->initialize([self = Ref<AdsManager>(this)](bool ok, const std::string& error) {
        if (!self) return;
        if (!ok) {
            Log::warn("ads: the ad network did not start: {}", error);
            return;
        }
        // The load methods return early while started_ is false, so it has to be set before they
        // are called. Mrec units are left out here and wait for LoadMrec().
        self->started_ = true;
        self->LoadBanner();
        self->LoadAppOpenAd();
        self->LoadInterstitialAd();
        self->LoadRewardedAd();
    });
}

const std::vector<std::string>& AdsManager::idsOf(AdFormat format) const {
    switch (format) {
    case AdFormat::Interstitial:
        return interstitialIDList;
    case AdFormat::Rewarded:
        return rewardedIDList;
    case AdFormat::AppOpen:
        return appopenIDList;
    case AdFormat::Banner:
        return bannerIDList;
    case AdFormat::Mrec:
        return mrecIDList;
    }
    return interstitialIDList;
}

// The order of the tests matters: network_ is null until awake(), and the index has to be checked
// before it is used on the list.
bool AdsManager::isReady(AdFormat format, int id) const {
    const auto& ids = idsOf(format);
    return network_ && inRange(ids, id) && network_->isLoaded(format, ids[std::size_t(id)]);
}

bool AdsManager::numberReadyInter(int id) const { return isReady(AdFormat::Interstitial, id); }
bool AdsManager::isReadyReward(int id) const { return isReady(AdFormat::Rewarded, id); }

bool AdsManager::bannerReady(int id) const {
    return id >= 0 && id < int(isBannerLoadedList.size()) && isBannerLoadedList[std::size_t(id)];
}

bool AdsManager::mrecReady(int id) const {
    return id >= 0 && id < int(isMrecLoadedList.size()) && isMrecLoadedList[std::size_t(id)];
}

// Replaces the ad in every slot of the format that has an id, not just the one last shown. Before
// the network has started this does nothing, and the start callback makes the first loads.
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

// Builds the part of the callbacks that the full-screen formats share; callers add closed and, for
// app-open ads, failedToShow. The unit id is captured by value, so the report doesn't depend on
// the id list staying unchanged.
AdShowCallbacks AdsManager::reportingCallbacks(AdFormat format, const std::string& unitId) {
    AdShowCallbacks callbacks;
    callbacks.paid = [self = Ref<AdsManager>(this), format, unitId](const AdValue& value) {
        if (!self) return;
        // The paid report, not the close, marks a reward as earned: update() reads this flag to
        // choose between the two callbacks.
        if (format == AdFormat::Rewarded) self->rewardCompletedFlag = true;
        ReportNetworkRevenue("ad_impression", format, unitId, value);
    };
    return callbacks;
}

// Returns true once the network has accepted the ad. On false no close is signalled, so the caller
// has to continue by itself, as the countdown does by resuming at once. An index without a unit
// returns before any event is logged; a unit that isn't ready or is refused logs the fail event.
bool AdsManager::ShowInterstialWithParam(int id, std::function<void()> onClose) {
    // Clearing the flag first keeps a close that update() has not handled yet from firing the new
    // callback.
    interClosedFlag = false;
    onInterClose = std::move(onClose);
    if (!inRange(interstitialIDList, id)) return false;
    const std::string& unit = interstitialIDList[std::size_t(id)];
    AdShowCallbacks callbacks = reportingCallbacks(AdFormat::Interstitial, unit);
    callbacks.closed = [self = Ref<AdsManager>(this)] {
        if (self) self->onInterstitialClosed();
    };
    if (isReady(AdFormat::Interstitial, id) &&
        network_->show(AdFormat::Interstitial, unit, std::move(callbacks))) {
        logNetworkEvent("ad_inter_unit_show");
        return true;
    }
    logNetworkEvent("ad_inter_unit_fail");
    return false;
}

// Raises the flag for update() instead of calling onInterClose here, then refills both this
// network and the mediation, so the next request can find an ad in either.
void AdsManager::onInterstitialClosed() {
    interClosedFlag = true;
    LoadInterstitialAd();
    if (MediationBridge* mediation = MediationBridge::instance.get()) mediation->LoadInter();
}

bool AdsManager::ShowRewardedWithParam(int id, std::function<void()> onCompleted,
                                       std::function<void()> onFailed) {
    // Both flags belong to one showing. A completed flag left from an earlier ad would make
    // update() report a reward for this one.
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    if (rewardedIDList.empty()) return false;
    // isReady() also checks the index, so a bad one ends at the fail event below rather than
    // reaching the list.
    if (isReady(AdFormat::Rewarded, id)) {
        const std::string& unit = rewardedIDList[std::size_t(id)];
        AdShowCallbacks callbacks = reportingCallbacks(AdFormat::Rewarded, unit);
        callbacks.closed = [self = Ref<AdsManager>(this)] {
            if (self) self->onRewardedClosed();
        };
        if (network_->show(AdFormat::Rewarded, unit, std::move(callbacks))) {
            logNetworkEvent("ad_reward_unit_show");
            return true;
        }
    }
    logNetworkEvent("ad_reward_unit_fail");
    return false;
}

void AdsManager::onRewardedClosed() {
    rewardClosedFlag = true;
    LoadRewardedAd();
    if (MediationBridge* mediation = MediationBridge::instance.get()) mediation->LoadRewardAd();
}

// Expects Banner or Mrec; a format other than Mrec writes to the banner list. Slots are marked not
// loaded first and turn true one by one as their loads succeed, so with three ids and an empty
// middle one, slot 1 stays false.
void AdsManager::loadBannerSlots(AdFormat format) {
    const auto& ids = idsOf(format);
    std::vector<bool>& loaded = format == AdFormat::Mrec ? isMrecLoadedList : isBannerLoadedList;
    loaded.assign(ids.size(), false);
    if (!started_) return;
    for (std::size_t position = 0; position < ids.size(); ++position) {
        if (ids[position].empty()) continue;
        network_->destroy(format, ids[position]);
        auto mark = [self = Ref<AdsManager>(this), format, position](bool ok) {
            if (!self) return;
            std::vector<bool>& list =
                format == AdFormat::Mrec ? self->isMrecLoadedList : self->isBannerLoadedList;
            // The lists may have been resized since the load began, so the position is checked
            // again before it is written.
            if (position < list.size()) list[position] = ok;
        };
        network_->load(format, ids[position],
                       {[mark] { mark(true); }, [mark](const std::string&) { mark(false); }});
    }
}

void AdsManager::ShowBanner(int id) {
    // A slot becomes ready through a load callback, so passing this test also means that network_
    // exists.
    if (!bannerReady(id)) return;
    const std::string& unit = bannerIDList[std::size_t(id)];
    network_->showBanner(AdFormat::Banner, unit, [unit](const AdValue& value) {
        ReportNetworkRevenue("ad_impression", AdFormat::Banner, unit, value);
    });
}

// Which banner is on screen isn't recorded, so the hide goes to each configured unit.
void AdsManager::HideBanner() {
    if (!network_) return;
    for (const std::string& id : bannerIDList)
        if (!id.empty()) network_->hideBanner(AdFormat::Banner, id);
}

void AdsManager::LoadBanner() { loadBannerSlots(AdFormat::Banner); }

void AdsManager::ShowMrec(int id) {
    // The local network loads every top banner with "collapsible" = "top", so a loaded one is collapsible.
    if (!mrecReady(id)) return;
    const std::string& unit = mrecIDList[std::size_t(id)];
    network_->showBanner(AdFormat::Mrec, unit, [unit](const AdValue& value) {
        ReportNetworkRevenue("ad_impression", AdFormat::Mrec, unit, value);
    });
}

void AdsManager::HideMrec() {
    if (!network_) return;
    for (const std::string& id : mrecIDList)
        if (!id.empty()) network_->hideBanner(AdFormat::Mrec, id);
    // Reloading resets the marks, so ShowMrec() does nothing after a hide until a load succeeds
    // again.
    LoadMrec();
}

void AdsManager::LoadMrec() { loadBannerSlots(AdFormat::Mrec); }

void AdsManager::LoadAppOpenAd() {
    if (!started_) return;
    for (const std::string& id : appopenIDList) {
        if (id.empty()) continue;
        network_->destroy(AdFormat::AppOpen, id);
        network_->load(AdFormat::AppOpen, id,
                       {[self = Ref<AdsManager>(this)] {
                            // One expiry time covers all app-open slots, and each successful load
                            // moves it: loads finishing at 10:00 and 10:01 leave it at 14:01.
                            if (self) self->_expireTime = Clock::now() + appOpenLifetime;
                        },
                        {}});
    }
}

int AdsManager::NumberAdAvailable() const {
    // The expiry starts at the clock's epoch, so nothing counts as available before the first
    // successful load.
    if (Clock::now() >= _expireTime) return -1;
    for (int i = 0; i < int(appopenIDList.size()); ++i)
        if (isReady(AdFormat::AppOpen, i)) return i;
    return -1;
}

void AdsManager::ShowAppOpenAd() {
    int slot = NumberAdAvailable();
    if (slot < 0) {
        LoadAppOpenAd();
        return;
    }
    const std::string& unit = appopenIDList[std::size_t(slot)];
    AdShowCallbacks callbacks = reportingCallbacks(AdFormat::AppOpen, unit);
    callbacks.closed = [self = Ref<AdsManager>(this)] {
        if (self) self->LoadAppOpenAd();
    };
    // A failed show reloads just as a close does; otherwise the slot would wait for another
    // request to refill it.
    callbacks.failedToShow = [self = Ref<AdsManager>(this)](const std::string&) {
        if (self) self->LoadAppOpenAd();
    };
    network_->show(AdFormat::AppOpen, unit, std::move(callbacks));
}

// The flag records that a first request was made, whatever its name suggests. It is set even when
// that request found no ad and ShowAppOpenAd() loaded one instead.
void AdsManager::ShowAdsOnStartUp() {
    if (isAppOpenAdsShowOnStartUp)
        LoadAppOpenAd();
    else
        ShowAppOpenAd();
    isAppOpenAdsShowOnStartUp = true;
}

void AdsManager::ShowAdIfReady() {
    if (NumberAdAvailable() >= 0)
        ShowAppOpenAd();
    else
        LoadAppOpenAd();
}

void AdsManager::update() {
    if (rewardClosedFlag) {
        rewardClosedFlag = false;
        // Paid and then closed runs rvCompletetd; closed without a paid report runs rvFailed. The
        // callback is copied and the flags are cleared before the call, because it may ask for
        // another rewarded ad, which replaces both members and resets the flags.
        auto callback = rewardCompletedFlag ? rvCompletetd : rvFailed;
        rewardCompletedFlag = false;
        if (callback) callback();
    }
    if (interClosedFlag) {
        // Cleared before the call so that the close is delivered once.
        interClosedFlag = false;
        if (onInterClose) onInterClose();
    }
}

Json AdsManager::loadedSlots() const {
    Json slots = Json::object();
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        Json list = Json::array();
        for (int i = 0; i < int(idsOf(format).size()); ++i)
            list.push_back(isReady(format, i));
        slots[std::string(adFormatName(format))] = list;
    }
    slots["banner"] = isBannerLoadedList;
    slots["mrec"] = isMrecLoadedList;
    return slots;
}

} // namespace sd
