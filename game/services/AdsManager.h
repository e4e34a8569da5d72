#pragma once

#include "engine/platform/Clock.h"
#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/sdk/AdNetwork.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sd {

// The ad network behind the facade: up to three units per format, index 2 high, 1 medium, 0 low. Closes
// are noted by the SDK's callbacks and the caller's callback runs in this manager's next update. Every paid
// report is logged to analytics and reported to attribution.
class AdsManager : public Component {
public:
    static constexpr auto appOpenLifetime = std::chrono::hours(4);

    // Unit identifiers per format from the deployment settings; "" leaves a slot empty.
    std::vector<std::string> interstitialIDList;
    std::vector<std::string> rewardedIDList;
    std::vector<std::string> appopenIDList;
    std::vector<std::string> bannerIDList;
    std::vector<std::string> mrecIDList; ///< The collapsible top banners, loaded only on request.
    std::vector<bool> isBannerLoadedList;
    std::vector<bool> isMrecLoadedList;

    bool interClosedFlag = false;
    std::function<void()> onInterClose;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false; ///< The rewarded ad on screen reported paid revenue.
    std::function<void()> rvCompletetd;
    std::function<void()> rvFailed;
    bool isAppOpenAdsShowOnStartUp = false;
    Clock::WallTime _expireTime{}; ///< Loaded app-open ads are not shown from this calendar time on.

    bool numberReadyInter(int id) const;
    bool isReadyReward(int id) const;
    bool bannerReady(int id) const;
    bool mrecReady(int id) const;
    bool ShowInterstialWithParam(int id, std::function<void()> onClose);
    bool ShowRewardedWithParam(int id, std::function<void()> onCompleted, std::function<void()> onFailed);
    void LoadInterstitialAd();
    void LoadRewardedAd();

    void ShowBanner(int id);
    void HideBanner();
    void LoadBanner();
    // Shows slot `id` only when its view is collapsible; hiding reloads every top banner.
    void ShowMrec(int id);
    void HideMrec();
    void LoadMrec();

    void LoadAppOpenAd();
    // The first slot whose app-open ad is loaded while now is before `_expireTime`, or -1.
    int NumberAdAvailable() const;
    // Shows that ad, or reloads when there is none.
    void ShowAppOpenAd();
    // The first request of the process may show an app-open ad; later ones only load.
    void ShowAdsOnStartUp();
    void ShowAdIfReady();

    bool isStarted() const { return started_; }
    // For the state dump: per format, whether each slot has an ad loaded.
    Json loadedSlots() const;

    void awake() override;
    void update() override;

private:
    const std::vector<std::string>& idsOf(AdFormat format) const;
    bool isReady(AdFormat format, int id) const;
    void reload(AdFormat format);
    void loadBannerSlots(AdFormat format);
    void onInterstitialClosed();
    void onRewardedClosed();
    AdShowCallbacks reportingCallbacks(AdFormat format, const std::string& unitId);

    std::unique_ptr<AdNetwork> network_;
    bool started_ = false;
};

} // namespace sd
