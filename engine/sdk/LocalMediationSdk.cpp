/*
 * Puts a mediation interface over a local ad network, moving the caller's callbacks to an event
 * thread and turning paid reports into impressions. The public load and show calls for each format
 * go through the private load and show, which refuse to work until initialize has found an
 * application key. The impression listener sits in a shared holder that the reporters reach
 * weakly, so a listener set after an ad was shown still gets its report, and a report arriving
 * after destruction is dropped.
 */
#include "engine/sdk/LocalMediationSdk.h"

#include "engine/platform/Log.h"

namespace sd {
namespace {

const char* formatText(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded:
        return "RewardedVideo";
    case AdFormat::Banner:
        return "Banner";
    default:
        return "Interstitial";
    }
}

} // namespace

LocalMediationSdk::LocalMediationSdk(AdSourceSettings source, AdPlaybackSettings playback)
    : ads_("mediation", std::move(source), playback),
      impressions_(std::make_shared<std::function<void(const ImpressionData&)>>()) {}

LocalMediationSdk::~LocalMediationSdk() = default;

template <typename... Args>
std::function<void(Args...)> LocalMediationSdk::onEventThread(std::function<void(Args...)> fn) {
    // An empty callback stays empty, so code that tests a callback before calling it still sees
    // that there is none.
    if (!fn) return nullptr;
    return [worker = std::weak_ptr(events_), fn = std::move(fn)](Args... args) {
        // The arguments are copied into the task, because references to them could be dead by the
        // time the event thread runs it.
        if (auto events = worker.lock()) events->schedule(0, [fn, args...] { fn(args...); });
    };
}

void LocalMediationSdk::initialize(std::function<void(bool ok, const std::string& error)> done) {
    // Set before done is queued, so loads are already accepted when done runs.
    started_ = !ads_.settings().appKey.empty();
    onEventThread(std::move(done))(started_, started_ ? "" : "no application key");
}

void LocalMediationSdk::setImpressionListener(std::function<void(const ImpressionData&)> listener) {
    *impressions_ = std::move(listener);
}

std::function<void(const AdValue&)> LocalMediationSdk::impressionReporter(AdFormat format) {
    ImpressionData data{platformName, "", unitOf(format), formatText(format), 0};
    return onEventThread(std::function<void(const AdValue&)>(
        [listener = std::weak_ptr(impressions_), data](const AdValue& value) mutable {
            auto fn = listener.lock();
            if (!fn || !*fn) return;
            data.adSource = value.network;
            // Millionths to whole units: 2500000 becomes 2.5.
            data.revenue = double(value.valueMicros) / 1e6;
            (*fn)(data);
        }));
}

const std::string& LocalMediationSdk::unitOf(AdFormat format) const {
    // Static, so that a reference can be returned even when the settings list no unit for the
    // format.
    static const std::string none;
    const auto& ids = ads_.settings().unitsOf(format);
    return ids.empty() ? none : ids.front();
}

void LocalMediationSdk::load(AdFormat format, AdLoadCallbacks callbacks) {
    // Neither callback runs in this case; only the log tells of it.
    if (!started_) {
        Log::warn("mediation: {} load asked before the SDK started", adFormatName(format));
        return;
    }
    ads_.load(format, unitOf(format),
              {onEventThread(std::move(callbacks.loaded)), onEventThread(std::move(callbacks.failedToLoad))});
}

bool LocalMediationSdk::show(AdFormat format, AdShowCallbacks callbacks) {
    if (!started_) {
        // The failure also goes through the event thread, while the false result reaches the
        // caller at once.
        if (auto failed = onEventThread(std::move(callbacks.failedToShow))) failed("the SDK has not started");
        return false;
    }
    // Filled by position, so the order must match the members of AdShowCallbacks. The third place
    // takes the impression reporter instead of a callback from the caller.
    AdShowCallbacks onThread{onEventThread(std::move(callbacks.shown)),
                             onEventThread(std::move(callbacks.rewarded)), impressionReporter(format),
                             onEventThread(std::move(callbacks.closed)),
                             onEventThread(std::move(callbacks.failedToShow))};
    return ads_.show(format, unitOf(format), std::move(onThread));
}

void LocalMediationSdk::loadInterstitial(AdLoadCallbacks callbacks) {
    load(AdFormat::Interstitial, std::move(callbacks));
}
void LocalMediationSdk::loadRewarded(AdLoadCallbacks callbacks) {
    load(AdFormat::Rewarded, std::move(callbacks));
}
void LocalMediationSdk::loadBanner(AdLoadCallbacks callbacks) {
    load(AdFormat::Banner, std::move(callbacks));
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

bool LocalMediationSdk::showBanner() {
    // Before the start this is false without asking the network, as with the ready checks above.
    return started_ &&
           ads_.showBanner(AdFormat::Banner, unitOf(AdFormat::Banner), impressionReporter(AdFormat::Banner));
}

void LocalMediationSdk::hideBanner() { ads_.hideBanner(AdFormat::Banner, unitOf(AdFormat::Banner)); }

} // namespace sd
