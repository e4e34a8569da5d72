/*
 * Collects the current state of the ad, consent, remote-settings and promotion services into one
 * JSON object. servicesDump looks the facade up once and hands it by reference to one helper per
 * section, so the helpers need no check for the facade itself. A section or source that does not
 * exist is mostly written as null under its usual key, which lets a reader tell "absent" from "not
 * ready".
 */
#include "game/services/ServicesDump.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/sdk/AdOverlay.h"
#include "game/services/AdsController.h"
#include "game/services/AdsControllerEditor.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"

namespace sd {
namespace {

// A consent object that is not null implies that bridge.gdpr is set too, which is why the fields
// below use it without another test.
Json consentDump(const PelmoraBridge& bridge) {
    ConsentSdk* consent = bridge.gdpr ? bridge.gdpr->consent() : nullptr;
    if (!consent) return nullptr;
    return {{"done", bridge.gdpr->ShowGDPRPopupDone},
            {"required", bridge.isHaveGDPR},
            {"status", int(consent->consentStatus())},
            {"choice", consent->choice()},
            {"formShowing", consent->isFormShowing()}};
}

// AdsController is asked first and AdsControllerEditor only when there is none; if both exist,
// only the first is reported. Null means that neither is there.
Json countdownDump() {
    AdsCountdown* countdown = AdsController::instance.get();
    if (!countdown) countdown = AdsControllerEditor::instance.get();
    if (!countdown) return nullptr;
    return {{"counting", countdown->countTime},
            {"seconds", countdown->timeRange()},
            {"warning", countdown->warningText()},
            {"waiting", countdown->isWaitingForAd()}};
}

Json adsDump(const PelmoraBridge& bridge) {
    MediationBridge* mediation = MediationBridge::instance.get();
    // The bridge can exist before it has a manager, so the two are tested separately.
    MediationManager* manager = mediation ? mediation->manager.get() : nullptr;
    Json dump = Json::object();
    // Json(nullptr) is spelled out here and below so that both branches of the conditional have
    // the type Json.
    dump["network"] = bridge.adsHigh ? bridge.adsHigh->loadedSlots() : Json(nullptr);
    dump["mediation"] = manager ? Json{{"interstitial", manager->isReadyInter()},
                                       {"rewarded", manager->isReadyRewardedVideo()},
                                       {"banner", manager->isBannerLoaded}}
                                : Json(nullptr);
    // Without an overlay "showing" is null and "banners" stays an empty array. The elapsed time
    // below is read only when an ad is showing, which implies an overlay.
    AdOverlay* overlay = AdOverlay::existing();
    const AdPresentation* showing = overlay ? overlay->current() : nullptr;
    dump["showing"] = showing ? Json{{"source", showing->source},
                                     {"format", adFormatName(showing->format)},
                                     {"unit", showing->unitId},
                                     {"elapsed", overlay->elapsed()}}
                              : Json(nullptr);
    Json banners = Json::array();
    if (overlay)
        for (const BannerPresentation& b : overlay->banners())
            banners.push_back({{"source", b.source}, {"format", adFormatName(b.format)}, {"unit", b.unitId}});
    dump["banners"] = banners;
    // A missing mediation bridge reads as 0 here, not as null.
    dump["lastShow"] = {{"facade", bridge.lastTimeShowAd},
                        {"mediation", mediation ? mediation->lastTimeShowAd : 0.f}};
    dump["countdown"] = countdownDump();
    // The pointer test in front of isAvailable() makes a missing audio ad source read as false.
    dump["audio"] = {{"playing", bridge.isShowAudioAd},
                     {"available", bridge.audioAds() && bridge.audioAds()->isAvailable()}};
    return dump;
}

// The numbers 30, 60 and 2 are what is reported when nothing is stored. They must stay equal to
// the defaults that the checks themselves use, or the dump would show values that are not in
// force.
Json remoteDump(const PelmoraBridge& bridge) {
    // The values in force: what the checks read now, defaults included.
    Json values = {{"TimeShowAds", PelmoraBridge::TimeShowAds()},
                   {"Mediation_TimeShowAds", MediationBridge::TimeShowAds()},
                   {"Ads_TimeShowAdsSpam", storedInterval("Ads_TimeShowAdsSpam", 30)},
                   {"TimeShowAdsSpamEditor", storedInterval("TimeShowAdsSpamEditor", 60)},
                   {"SettingCheckSpam", Prefs::getFloat("SettingCheckSpam", 2)},
                   {"RateType", AnalyticsManager::RateType()}};
    return {{"status", bridge.analytics ? bridge.analytics->lastFetchText() : "none"}, {"values", values}};
}

// Gives "allowed" and "loaded" next to "shown", which is true only when both are, so a reader can
// see which one holds the banner back. The rectangle is where it would sit, even while it is not
// drawn.
Json promotionDump(const PelmoraBridge& bridge) {
    if (!bridge.promo) return nullptr;
    const PromotionManager& promo = *bridge.promo;
    Rect r = promo.rect();
    return {{"shown", promo.isDrawn()},
            {"allowed", promo.canShow},
            {"loaded", promo.TextureLoaded.has_value()},
            {"rect", {r.x, r.y, r.width, r.height}},
            {"url", promo.CrossPromotionUrl}};
}

} // namespace

// Without the facade the whole result is null, even if a mediation bridge or a countdown exists.
Json servicesDump() {
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    if (!bridge) return nullptr;
    return {{"consent", consentDump(*bridge)},
            {"ads", adsDump(*bridge)},
            {"remote", remoteDump(*bridge)},
            {"promotion", promotionDump(*bridge)}};
}

} // namespace sd
