#pragma once

#include "engine/sdk/AdCallbacks.h"

#include <functional>
#include <string>

namespace sd {

// One impression as the mediation SDK reports it, for revenue reports.
struct ImpressionData {
    std::string adPlatform; ///< The mediation platform's fixed short name.
    std::string adSource;   ///< The network that served the ad.
    std::string adUnitName;
    std::string adFormat; ///< "Interstitial", "RewardedVideo" or "Banner".
    double revenue = 0;   ///< US dollars.
};

// An ad-mediation SDK: one interstitial, one rewarded ad and one banner, loaded in the background. Every call
// is made on the main thread and returns at once. Its callbacks run on the SDK's own thread, as the real
// SDK's do: a caller hands them to the main thread before they touch any state. Before a successful
// initialize nothing loads and nothing is ready.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void initialize(std::function<void(bool ok, const std::string& error)> done) = 0;
    // Every impression of any format, on the SDK's thread.
    virtual void setImpressionListener(std::function<void(const ImpressionData&)> listener) = 0;
    virtual void loadInterstitial(AdLoadCallbacks callbacks) = 0;
    virtual void loadRewarded(AdLoadCallbacks callbacks) = 0;
    virtual void loadBanner(AdLoadCallbacks callbacks) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual bool isRewardedReady() const = 0;
    // False, with failedToShow, when the ad is not ready or another ad is on screen.
    virtual bool showInterstitial(AdShowCallbacks callbacks) = 0;
    virtual bool showRewarded(AdShowCallbacks callbacks) = 0;
    // The loaded banner at the bottom centre; false when none is loaded.
    virtual bool showBanner() = 0;
    virtual void hideBanner() = 0;
};

} // namespace sd
