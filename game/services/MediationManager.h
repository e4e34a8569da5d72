#pragma once

#include "engine/scene/Component.h"
#include "engine/sdk/MediationSdk.h"

#include <functional>
#include <memory>

namespace sd {

// The mediation SDK behind MediationBridge: one interstitial, one rewarded ad and one banner. The SDK's
// events arrive on its own threads and go through the MainThreadDispatcher before they touch any state; the
// caller's callback runs in this manager's next update. A rewarded ad pays whenever it closes.
class MediationManager : public Component {
public:
    bool isAdsEnabled = false; ///< The SDK has started.
    bool interClosedFlag = false;
    std::function<void()> onInterClose;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false;
    std::function<void()> rvCompletetd;
    std::function<void()> rvFailed;
    bool isBannerLoaded = false;

    bool ShowInterstitial(std::function<void()> onClose);
    bool ShowReward(std::function<void()> onCompleted, std::function<void()> onFailed);
    void LoadInterstitial();
    void LoadRewardedAd();
    bool isReadyInter() const;
    bool isReadyRewardedVideo() const;
    void ShowBanner();
    void HiddenBanner();
    // Loads the banner half a second (engine clock) later.
    void InitBanner();
    void bannerLoaded() { isBannerLoaded = true; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void onStarted();
    void LoadBanner();

    std::unique_ptr<MediationSdk> sdk_;
};

} // namespace sd
