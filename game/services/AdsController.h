#pragma once

#include "game/services/AdsCountdown.h"

namespace sd {

// The gameplay scene's countdown toward the next paced interstitial; its interval is stored under
// "Ads_TimeShowAdsSpam".
class AdsController : public AdsCountdown {
public:
    static inline Ref<AdsController> instance;

    AdsController() : AdsCountdown("Ads_TimeShowAdsSpam", 30, true) {}

    void awake() override { instance = Ref<AdsController>(this); }
};

} // namespace sd
