#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/services/MediationManager.h"

#include <functional>

namespace sd {

// The paced entry to the mediation SDK; one per process, kept across scene loads. Its pacing is its own,
// independent of the facade's.
class MediationBridge : public Component {
public:
    static inline Ref<MediationBridge> instance;

    Ref<MediationManager> manager;
    float lastTimeShowAd = 0; ///< Game-clock time of the last mediation interstitial shown.

    // Least game seconds between two mediation interstitials, stored under "Mediation_TimeShowAds".
    static float TimeShowAds();
    static void setTimeShowAds(float seconds);

    bool canShowInterMediation() const;
    bool isReadyInter() const;
    bool ShowInterMediation(std::function<void()> onClose);
    void LoadInter();
    void LoadRewardAd();
    bool canShowRewardMediation() const;
    bool ShowRewardMediation(std::function<void()> onCompleted, std::function<void()> onFailed);
    void ShowBanner();
    void HiddenBanner();
    void LoadBanner();
    bool isReadyBanner() const;

    static void reflect(Fields<MediationBridge>& f) {
        f.field("manager", &MediationBridge::manager, "the mediation SDK's manager");
    }

    void awake() override;
};

} // namespace sd
