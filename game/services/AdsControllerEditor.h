#pragma once

#include "game/services/AdsCountdown.h"

namespace sd {

// The map-editor scene's countdown toward the next paced interstitial; its interval is stored under
// "TimeShowAdsSpamEditor" and the running value under "Ads_TimeRangeEditor".
class AdsControllerEditor : public AdsCountdown {
public:
    static inline Ref<AdsControllerEditor> instance;

    AdsControllerEditor() : AdsCountdown("TimeShowAdsSpamEditor", 60, "Ads_TimeRangeEditor", false) {}

    static void reflect(Fields<AdsControllerEditor>& f) { f.inherit<AdsCountdown>(); }

    void awake() override { instance = Ref<AdsControllerEditor>(this); }
};

} // namespace sd
