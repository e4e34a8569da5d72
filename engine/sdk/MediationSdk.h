#pragma once

#include "engine/sdk/AdCallbacks.h"

#include <functional>
#include <string>

namespace sd {

// An ad-mediation SDK: one interstitial and one rewarded ad, each loaded in the background and shown full
// screen. Every call is made on the main thread and returns at once; results arrive through the callbacks,
// on the main thread. Before a successful initialize nothing loads and nothing is ready.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void initialize(std::function<void(bool ok, const std::string& error)> done) = 0;
    virtual void loadInterstitial(AdLoadCallbacks callbacks) = 0;
    virtual void loadRewarded(AdLoadCallbacks callbacks) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual bool isRewardedReady() const = 0;
    // False, with failedToShow, when the ad is not ready or another ad is on screen.
    virtual bool showInterstitial(AdShowCallbacks callbacks) = 0;
    virtual bool showRewarded(AdShowCallbacks callbacks) = 0;
};

} // namespace sd
