#pragma once

#include "engine/scene/Component.h"
#include "engine/sdk/MediationSdk.h"

#include <functional>
#include <memory>

namespace sd {

// The mediation SDK behind MediationBridge: one interstitial and one rewarded ad. Closes are noted by the
// SDK's callbacks and the caller's callback runs in this manager's next update.
class MediationManager : public Component {
public:
    bool isAdsEnabled = false; ///< The SDK has started.
    bool interClosedFlag = false;
    std::function<void()> onInterClose;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false;
    std::function<void()> rvCompletetd;
    std::function<void()> rvFailed;

    bool ShowInterstitial(std::function<void()> onClose);
    bool ShowReward(std::function<void()> onCompleted, std::function<void()> onFailed);
    void LoadInterstitial();
    void LoadRewardedAd();
    bool isReadyInter() const;
    bool isReadyRewardedVideo() const;

    void awake() override;
    void update() override;

private:
    std::unique_ptr<MediationSdk> sdk_;
};

} // namespace sd
