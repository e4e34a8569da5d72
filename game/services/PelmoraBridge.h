#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/sdk/AudioAdSdk.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/PromotionManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sd {

// The service facade every game class calls for ads, analytics, consent and the store; one per process, kept
// across scene loads. Interstitials shown through it are paced by TimeShowAds; rewarded ads are not paced. It
// owns the audio-ad SDK and contributes the state-dump key "services".
class PelmoraBridge : public Component {
public:
    static inline Ref<PelmoraBridge> instance;

    static constexpr Vector2 audioIconOffset{80, 0};       ///< Gameplay: from the bottom-left corner.
    static constexpr Vector2 audioIconOffsetEditor{60, 0}; ///< Editor: from the top-left corner.
    static constexpr float audioIconSize = 70;

    Ref<AdsManager> adsHigh;
    Ref<AnalyticsManager> analytics;
    Ref<PromotionManager> promo;
    Ref<GDPRScript> gdpr;
    std::string url = "https://play.google.com/store/apps/details?id=com.pelmora.stuntdoll"; ///< Store page.

    float lastTimeShowAd = 0; ///< Game-clock time of the last interstitial shown through the facade.
    bool isHaveGDPR = false;  ///< The consent SDK asks for a privacy-options entry in the menu.
    bool isShowAudioAd = false;

    // Least game seconds between two interstitials shown through the facade, stored under "TimeShowAds". A
    // stored value that is not a positive number reads as the default, so ads never show back to back.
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

    bool canShowBannerHigh() const { return adsHigh && adsHigh->bannerReady(2); }
    bool canShowBannerMedium() const { return adsHigh && adsHigh->bannerReady(1); }
    bool canShowBannerLow() const { return adsHigh && adsHigh->bannerReady(0); }
    void ShowBannerHigh() { showBanner(2); }
    void ShowBannerMedium() { showBanner(1); }
    void ShowBannerLow() { showBanner(0); }
    bool canShowMrecHigh() const { return adsHigh && adsHigh->mrecReady(2); }
    bool canShowMrecMedium() const { return adsHigh && adsHigh->mrecReady(1); }
    bool canShowMrecLow() const { return adsHigh && adsHigh->mrecReady(0); }
    void ShowMrecHigh() { showMrec(2); }
    void ShowMrecMedium() { showMrec(1); }
    void ShowMrecLow() { showMrec(0); }
    void HideBanner();
    void LoadBanner();
    void LoadMrec();
    void ShowBanner() {}
    // Logs which completion event "SettingCheckSpam" selects.
    void LogAdsSpam();

    void ShowAppOpen();
    void LogEvent(std::string_view eventName);
    void RateGame();
    void ShareGame() {}
    void ShowPromotion();
    void HidePromotion();
    std::string GetConfig(std::string_view cfgName) const;

    // Plays the audio ad when one is available: icon at the bottom left (gameplay) or top left (editor).
    void ShowAudioAd();
    void ShowAudioAdEditor();
    void CloseAudioAd();
    void PauseAudioAds(bool pause);
    AudioAdSdk* audioAds() const { return audio_.get(); }

    static void reflect(Fields<PelmoraBridge>& f) {
        f.field("adsHigh", &PelmoraBridge::adsHigh, "the ad network's manager")
            .field("analytics", &PelmoraBridge::analytics, "analytics and remote settings")
            .field("promo", &PelmoraBridge::promo, "the cross-promotion banner")
            .field("gdpr", &PelmoraBridge::gdpr, "consent and attribution")
            .field("url", &PelmoraBridge::url, "the game's store page (http or https)");
    }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool pacingPassed() const;
    bool canShowInter(int id) const;
    bool canShowReward(int id) const;
    void showBanner(int id);
    void showMrec(int id);
    void startAudioAds();
    void showAudio(AudioIconCorner corner, Vector2 offset);

    std::unique_ptr<AudioAdSdk> audio_;
};

// A stored pacing interval: `fallback` when the stored value is missing, not finite or not positive.
float storedInterval(std::string_view key, float fallback);

} // namespace sd
