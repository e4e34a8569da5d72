#pragma once

#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/MediationSdk.h"

namespace sd {

// The mediation SDK's local stand-in: the first interstitial and rewarded unit of its settings, loaded and
// shown like the local ad network's. It starts only with an application key.
class LocalMediationSdk : public MediationSdk {
public:
    LocalMediationSdk(AdSourceSettings source, AdPlaybackSettings playback);

    void initialize(std::function<void(bool ok, const std::string& error)> done) override;
    void loadInterstitial(AdLoadCallbacks callbacks) override;
    void loadRewarded(AdLoadCallbacks callbacks) override;
    bool isInterstitialReady() const override;
    bool isRewardedReady() const override;
    bool showInterstitial(AdShowCallbacks callbacks) override;
    bool showRewarded(AdShowCallbacks callbacks) override;

private:
    const std::string& unitOf(AdFormat format) const;
    void load(AdFormat format, AdLoadCallbacks callbacks);
    bool show(AdFormat format, AdShowCallbacks callbacks);

    LocalAdNetwork ads_;
    bool started_ = false;
};

} // namespace sd
