/*
 * Narrows a LocalAdNetwork to one interstitial and one rewarded unit behind a start check. The
 * public methods pick the format, and the private load and show test started_ and forward with the
 * unit from unitOf. initialize must come first and needs an application key; until then loads only
 * log a warning and shows fail.
 */
#include "engine/sdk/LocalMediationSdk.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Engine.h"

namespace sd {

LocalMediationSdk::LocalMediationSdk(AdSourceSettings source, AdPlaybackSettings playback)
    : ads_("mediation", std::move(source), playback) {}

void LocalMediationSdk::initialize(std::function<void(bool ok, const std::string& error)> done) {
    // Set at once, while done runs later from the queue, so a load right after initialize already
    // goes through.
    started_ = !ads_.settings().appKey.empty();
    Engine::instance().mainThread().post(
        [ok = started_, done = std::move(done)] { done(ok, ok ? "" : "no application key"); });
}

// The first unit in the settings is the one used. Without units the result is an empty id, which
// the network's isConfigured refuses, so a load then fails as an unknown unit. The static string
// keeps the returned reference valid.
const std::string& LocalMediationSdk::unitOf(AdFormat format) const {
    static const std::string none;
    const auto& ids = ads_.settings().unitsOf(format);
    return ids.empty() ? none : ids.front();
}

void LocalMediationSdk::load(AdFormat format, AdLoadCallbacks callbacks) {
    if (!started_) {
        Log::warn("mediation: {} load asked before the SDK started", adFormatName(format));
        return;
    }
    ads_.load(format, unitOf(format), std::move(callbacks));
}

bool LocalMediationSdk::show(AdFormat format, AdShowCallbacks callbacks) {
    if (!started_) {
        if (callbacks.failedToShow)
            Engine::instance().mainThread().post(
                [fn = std::move(callbacks.failedToShow)] { fn("the SDK has not started"); });
        return false;
    }
    return ads_.show(format, unitOf(format), std::move(callbacks));
}

void LocalMediationSdk::loadInterstitial(AdLoadCallbacks callbacks) {
    load(AdFormat::Interstitial, std::move(callbacks));
}
void LocalMediationSdk::loadRewarded(AdLoadCallbacks callbacks) {
    load(AdFormat::Rewarded, std::move(callbacks));
}
bool LocalMediationSdk::isInterstitialReady() const {
    return started_ && ads_.isLoaded(AdFormat::Interstitial, unitOf(AdFormat::Interstitial));
}
bool LocalMediationSdk::isRewardedReady() const {
    return started_ && ads_.isLoaded(AdFormat::Rewarded, unitOf(AdFormat::Rewarded));
}
bool LocalMediationSdk::showInterstitial(AdShowCallbacks callbacks) {
    return show(AdFormat::Interstitial, std::move(callbacks));
}
bool LocalMediationSdk::showRewarded(AdShowCallbacks callbacks) {
    return show(AdFormat::Rewarded, std::move(callbacks));
}

} // namespace sd
