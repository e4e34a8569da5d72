#pragma once

#include "engine/sdk/DelayedWorker.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/MediationSdk.h"

#include <memory>

namespace sd {

// The mediation SDK's local stand-in: the first interstitial, rewarded and banner unit of its settings,
// loaded and shown like the local ad network's. It starts only with an application key. Every callback is
// raised on its own event thread.
class LocalMediationSdk : public MediationSdk {
public:
    static constexpr const char* platformName = "local_mediation";

    LocalMediationSdk(AdSourceSettings source, AdPlaybackSettings playback);
    ~LocalMediationSdk() override;

    void initialize(std::function<void(bool ok, const std::string& error)> done) override;
    void setImpressionListener(std::function<void(const ImpressionData&)> listener) override;
    void loadInterstitial(AdLoadCallbacks callbacks) override;
    void loadRewarded(AdLoadCallbacks callbacks) override;
    void loadBanner(AdLoadCallbacks callbacks) override;
    bool isInterstitialReady() const override;
    bool isRewardedReady() const override;
    bool showInterstitial(AdShowCallbacks callbacks) override;
    bool showRewarded(AdShowCallbacks callbacks) override;
    bool showBanner() override;
    void hideBanner() override;

private:
    const std::string& unitOf(AdFormat format) const;
    void load(AdFormat format, AdLoadCallbacks callbacks);
    bool show(AdFormat format, AdShowCallbacks callbacks);
    // The callback, made to run on the event thread.
    template <typename... Args> std::function<void(Args...)> onEventThread(std::function<void(Args...)> fn);
    // What the ad network's paid report becomes: an impression on the event thread.
    std::function<void(const AdValue&)> impressionReporter(AdFormat format);

    LocalAdNetwork ads_;
    bool started_ = false;
    std::shared_ptr<std::function<void(const ImpressionData&)>> impressions_;
    // Callbacks queued for the main thread may come after the SDK is gone: they hold the thread weakly.
    std::shared_ptr<DelayedWorker> events_ = std::make_shared<DelayedWorker>();
};

} // namespace sd
