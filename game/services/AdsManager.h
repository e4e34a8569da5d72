#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/sdk/AdNetwork.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sd {

// The ad network behind the facade: up to three units per format, index 2 high, 1 medium, 0 low. Closes
// are noted by the SDK's callbacks and the caller's callback runs in this manager's next update.
class AdsManager : public Component {
public:
    // Unit identifiers per format from the deployment settings; "" leaves a slot empty.
    std::vector<std::string> interstitialIDList;
    std::vector<std::string> rewardedIDList;
    std::vector<std::string> appopenIDList;

    bool interClosedFlag = false;
    std::function<void()> onInterClose;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false;
    std::function<void()> rvCompletetd;
    std::function<void()> rvFailed;
    bool isAppOpenAdsShowOnStartUp = false;

    bool numberReadyInter(int id) const;
    bool isReadyReward(int id) const;
    bool ShowInterstialWithParam(int id, std::function<void()> onClose);
    bool ShowRewardedWithParam(int id, std::function<void()> onCompleted, std::function<void()> onFailed);
    void LoadInterstitialAd();
    void LoadRewardedAd();

    void LoadAppOpenAd();
    // The first slot whose app-open ad is loaded and not older than four hours, or -1.
    int NumberAdAvailable() const;
    void ShowAppOpenAd();
    // The first request of the process shows an app-open ad when one is ready; later ones only load.
    void ShowAdsOnStartUp();

    // Whether the SDK has started (before that nothing loads).
    bool isStarted() const { return started_; }
    // For the state dump: per format, whether each slot has an ad loaded.
    Json loadedSlots() const;

    void awake() override;
    void update() override;

private:
    const std::vector<std::string>& idsOf(AdFormat format) const;
    bool isReady(AdFormat format, int id) const;
    void reload(AdFormat format);
    void onInterstitialClosed();
    void onRewardedClosed();

    std::unique_ptr<AdNetwork> network_;
    bool started_ = false;
    std::chrono::system_clock::time_point appOpenExpireTime_;
};

} // namespace sd
