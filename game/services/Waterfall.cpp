/*
 * Picks one ad source by asking each in turn whether it can show, then commits to the first that
 * says yes. Either bridge may be absent, in which case its steps are skipped. The callback is
 * moved only into the chosen source.
 */
#include "game/services/Waterfall.h"

#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"

namespace sd {

// The chosen source's result is final: if its show fails, false is returned without trying the
// next. An interstitial held back by its time gate counts as not ready.
bool ShowInterstitialWaterfall(std::function<void()> onClose) {
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    MediationBridge* mediation = MediationBridge::instance.get();
    if (bridge && bridge->canShowInterHigh()) return bridge->ShowInterstitial(2, std::move(onClose));
    if (mediation && mediation->isReadyInter()) return mediation->ShowInterMediation(std::move(onClose));
    if (bridge && bridge->canShowInterMedium()) return bridge->ShowInterstitial(1, std::move(onClose));
    if (bridge && bridge->canShowInterLow()) return bridge->ShowInterstitial(0, std::move(onClose));
    if (bridge) bridge->LoadInterAd();
    if (mediation) mediation->LoadInter();
    return false;
}

bool ShowRewardedWaterfall(std::function<void()> onCompleted) {
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    MediationBridge* mediation = MediationBridge::instance.get();
    if (bridge && bridge->canShowRewardHigh())
        return bridge->ShowRewarded(2, std::move(onCompleted), nullptr);
    if (mediation && mediation->canShowRewardMediation())
        return mediation->ShowRewardMediation(std::move(onCompleted), nullptr);
    if (bridge && bridge->canShowRewardMedium())
        return bridge->ShowRewarded(1, std::move(onCompleted), nullptr);
    if (bridge && bridge->canShowRewardLow()) return bridge->ShowRewarded(0, std::move(onCompleted), nullptr);
    if (bridge) bridge->LoadRewardAd();
    if (mediation) mediation->LoadRewardAd();
    return false;
}

} // namespace sd
