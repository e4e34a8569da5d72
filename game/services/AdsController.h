#pragma once

#include "game/services/AdsCountdown.h"

namespace sd {

// The gameplay scene's countdown toward the next paced interstitial; its interval is stored under
// "Ads_TimeShowAdsSpam" and the running value under "Ads_TimeRange".
class AdsController : public AdsCountdown {
public:
    static inline Ref<AdsController> instance;

    AdsController() : AdsCountdown("Ads_TimeShowAdsSpam", 30, "Ads_TimeRange", true) {}

    static void reflect(Fields<AdsController>& f) { f.inherit<AdsCountdown>(); }

    void awake() override { instance = Ref<AdsController>(this); }
};

} // namespace sd
