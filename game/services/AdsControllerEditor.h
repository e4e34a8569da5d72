#pragma once

#include "game/services/AdsCountdown.h"

namespace sd {

// The map-editor scene's countdown toward the next paced interstitial; its interval is stored under
// "TimeShowAdsSpamEditor".
class AdsControllerEditor : public AdsCountdown {
public:
    static inline Ref<AdsControllerEditor> instance;

    AdsControllerEditor() : AdsCountdown("TimeShowAdsSpamEditor", 60, false) {}

    void awake() override { instance = Ref<AdsControllerEditor>(this); }
};

} // namespace sd
