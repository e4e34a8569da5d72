/*
 * Decides whether a banner may show and which source provides it. start() and later activations
 * lead to CheckBanner, which sends the probe; its answer reaches placeBanner, which either hides
 * the banners or picks a source. The facade and the mediation bridge are looked up afresh each
 * time, and either may be missing.
 */
#include "game/services/ShowBanner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"

namespace sd {

SD_COMPONENT(ShowBanner);

void ShowBanner::awake() {
    instance = Ref<ShowBanner>(this);
    http_ = std::make_unique<Http>(Engine::instance().mainThread());
}

void ShowBanner::start() {
    started_ = true;
    CheckBanner();
}

void ShowBanner::onEnable() {
    // Ignored until start() has run, so the first activation sends one probe and not two.
    if (started_) CheckBanner();
}

void ShowBanner::CheckBanner() {
    if (!Http::isServiceUrl(probeUrl)) {
        placeBanner(false);
        return;
    }
    // In the background, so a slow network never stalls a frame.
    http_->get(
        probeUrl,
        {.timeoutSeconds = 5, .connectTimeoutSeconds = 3, .httpsRedirectsOnly = true, .maxBytes = 4096},
        [self = Ref<ShowBanner>(this)](const Http::Response& response) {
            // The object may have gone or been switched off while the probe ran, and then nothing
            // is placed. A failed request and an empty body both count as offline.
            if (self && self->gameObject().activeInHierarchy())
                self->placeBanner(response.ok() && !response.body.empty());
        });
}

void ShowBanner::placeBanner(bool online) {
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    MediationBridge* mediation = MediationBridge::instance.get();
    if (!online) {
        hideAll();
        return;
    }
    if (bridge && bridge->canShowBannerHigh())
        bridge->ShowBannerHigh();
    else if (mediation && mediation->isReadyBanner())
        mediation->ShowBanner();
    else if (bridge && bridge->canShowBannerMedium())
        bridge->ShowBannerMedium();
    else if (bridge && bridge->canShowBannerLow())
        bridge->ShowBannerLow();
    else {
        // Nothing is shown in this round; the loads only prepare a source for a later CheckBanner.
        if (bridge) bridge->LoadBanner();
        if (mediation) mediation->LoadBanner();
    }
}

void ShowBanner::hideAll() {
    if (MediationBridge* mediation = MediationBridge::instance.get()) mediation->HiddenBanner();
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->HideBanner();
}

void ShowBanner::CheckMask(bool shown) {
    if (panelBlack) panelBlack->setActive(shown);
}

void ShowBanner::onDestroy() {
    CheckMask(false);
    hideAll();
}

} // namespace sd
