#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PromotionManager.h"

#include <functional>
#include <string>
#include <string_view>

namespace sd {

// The service facade every game class calls for ads, analytics and the store; one per process, kept across
// scene loads. Interstitials shown through it are paced by TimeShowAds; rewarded ads are not paced.
class PelmoraBridge : public Component {
public:
    static inline Ref<PelmoraBridge> instance;

    Ref<AdsManager> adsHigh;
    Ref<AnalyticsManager> analytics;
    Ref<PromotionManager> promo;
    std::string url = "https://play.google.com/store/apps/details?id=com.pelmora.stuntdoll"; ///< Store page.

    float lastTimeShowAd = 0; ///< Game-clock time of the last interstitial shown through the facade.
    bool isHaveGDPR = false;  ///< The consent SDK asks for a privacy-options entry in the menu.
    bool isShowAudioAd = false;

    // Least game seconds between two interstitials shown through the facade, stored under "TimeShowAds".
    static float TimeShowAds();
    static void setTimeShowAds(float seconds);

    bool canShowInterHigh() const { return canShowInter(2); }
    bool canShowInterMedium() const { return canShowInter(1); }
    bool canShowInterLow() const { return canShowInter(0); }
    bool ShowInterstitial(int id, std::function<void()> onClose);
    void LoadInterAd();

    bool canShowRewardHigh() const { return canShowReward(2); }
    bool canShowRewardMedium() const { return canShowReward(1); }
    bool canShowRewardLow() const { return canShowReward(0); }
    bool ShowRewarded(int id, std::function<void()> onCompleted, std::function<void()> onFailed);
    void LoadRewardAd();

    void ShowAppOpen();
    void LogEvent(std::string_view eventName);
    void RateGame();
    void ShareGame() {}
    void ShowPromotion();
    void HidePromotion();
    std::string GetConfig(std::string_view cfgName) const;

    // There is no audio-ad SDK on this platform: it never reports an ad available, so these show nothing.
    void ShowAudioAd();
    void ShowAudioAdEditor();
    void CloseAudioAd() { isShowAudioAd = false; }
    void PauseAudioAds(bool pause);

    static void reflect(Fields<PelmoraBridge>& f) {
        f.field("adsHigh", &PelmoraBridge::adsHigh, "the ad network's manager")
            .field("analytics", &PelmoraBridge::analytics, "analytics and remote settings")
            .field("promo", &PelmoraBridge::promo, "the cross-promotion banner")
            .field("url", &PelmoraBridge::url, "the game's store page (http or https)");
    }

    void awake() override;
    void onDestroy() override;

private:
    bool pacingPassed() const;
    bool canShowInter(int id) const;
    bool canShowReward(int id) const;
};

} // namespace sd
