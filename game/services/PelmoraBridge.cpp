/*
 * Forwards the game's service calls to the ad, analytics, promotion and consent components, and
 * runs the audio ads itself. Each forwarded call tests its component first, so a missing one turns
 * the call into a no-op, false or an empty string. awake claims the single instance and starts the
 * audio SDK, start opens the consent step, and onDestroy undoes the registrations. isShowAudioAd
 * follows the audio ad from show to close, so that callers can avoid starting a second one.
 */
#include "game/services/PelmoraBridge.h"

#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/LocalAudioAds.h"
#include "engine/time/Time.h"
#include "game/services/MediationBridge.h"
#include "game/services/ServicesDump.h"

#include <cmath>

namespace sd {
namespace {

constexpr const char* timeShowAdsKey = "TimeShowAds";
constexpr float defaultTimeShowAds = 45;

} // namespace

float storedInterval(std::string_view key, float fallback) {
    float stored = Prefs::getFloat(key, fallback);
    // Zero or a negative value would let the pacing test pass at once, and NaN would make it fail
    // forever. With a fallback of 45, a stored -5 or NaN reads as 45, while 0.5 is kept.
    return std::isfinite(stored) && stored > 0 ? stored : fallback;
}

SD_COMPONENT(PelmoraBridge);

void PelmoraBridge::awake() {
    // A duplicate leaves before it registers anything; start and onDestroy make the matching test,
    // so it neither asks for consent again nor removes the real instance's registrations.
    if (!claimSingleton(instance, *this, true)) return;
    StateDump::add("services", servicesDump);
    startAudioAds();
    if (Renderer::exists())
        Renderer::instance().window().focusChanged.add(this,
                                                       [this](bool focused) { PauseAudioAds(!focused); });
}

void PelmoraBridge::start() {
    if (instance != this) return;
    if (gdpr) gdpr->CallGDPR();
}

void PelmoraBridge::onDestroy() {
    if (instance != this) return;
    StateDump::remove("services");
    // The focus handler captures a plain this, so it must be removed before the object goes away.
    if (Renderer::exists()) Renderer::instance().window().focusChanged.remove(this);
    CloseAudioAd();
}

float PelmoraBridge::TimeShowAds() { return storedInterval(timeShowAdsKey, defaultTimeShowAds); }
void PelmoraBridge::setTimeShowAds(float seconds) { Prefs::setFloat(timeShowAdsKey, seconds); }

// The interval is read from the preferences at each check, so a changed setting applies at once.
// After a show at 50 with an interval of 45, the next may come from 95 on.
bool PelmoraBridge::pacingPassed() const { return Time::time() - lastTimeShowAd >= TimeShowAds(); }

bool PelmoraBridge::canShowInter(int id) const {
    return pacingPassed() && adsHigh && adsHigh->numberReadyInter(id);
}

bool PelmoraBridge::canShowReward(int id) const { return adsHigh && adsHigh->isReadyReward(id); }

bool PelmoraBridge::ShowInterstitial(int id, std::function<void()> onClose) {
    // The id's readiness is not tested here; the ads manager's return value decides. The time is
    // stamped only after a successful show, so a refused one does not restart the wait.
    if (!pacingPassed() || !adsHigh || !adsHigh->ShowInterstialWithParam(id, std::move(onClose)))
        return false;
    lastTimeShowAd = Time::time();
    return true;
}

void PelmoraBridge::LoadInterAd() {
    if (adsHigh) adsHigh->LoadInterstitialAd();
}

bool PelmoraBridge::ShowRewarded(int id, std::function<void()> onCompleted, std::function<void()> onFailed) {
    return adsHigh && adsHigh->ShowRewardedWithParam(id, std::move(onCompleted), std::move(onFailed));
}

void PelmoraBridge::LoadRewardAd() {
    if (adsHigh) adsHigh->LoadRewardedAd();
}

void PelmoraBridge::showBanner(int id) {
    if (adsHigh) adsHigh->ShowBanner(id);
}
void PelmoraBridge::showMrec(int id) {
    if (adsHigh) adsHigh->ShowMrec(id);
}
void PelmoraBridge::HideBanner() {
    if (adsHigh) adsHigh->HideBanner();
}
void PelmoraBridge::LoadBanner() {
    if (adsHigh) adsHigh->LoadBanner();
}
void PelmoraBridge::LoadMrec() {
    if (adsHigh) adsHigh->LoadMrec();
}

void PelmoraBridge::LogAdsSpam() {
    // The default 2 logs nothing, and so does any value other than exactly 0 or 1.
    float setting = Prefs::getFloat("SettingCheckSpam", 2);
    if (setting == 0)
        LogEvent("inter_completed_no_spam_ads");
    else if (setting == 1)
        LogEvent("inter_completed_yes_spam_ads");
}

void PelmoraBridge::ShowAppOpen() {
    if (adsHigh) adsHigh->ShowAdsOnStartUp();
}

void PelmoraBridge::LogEvent(std::string_view eventName) {
    if (analytics) analytics->LogGameEvent(eventName);
}

void PelmoraBridge::RateGame() {
    // The address is a reflected field that can be set from outside the code, so it is checked
    // before it is opened.
    if (!Http::isWebUrl(url)) {
        Log::warn("RateGame: the store page \"{}\" is not an http or https address", url);
        return;
    }
    openUrl(url);
}

void PelmoraBridge::ShowPromotion() {
    if (promo) promo->ShowPromotion();
}

void PelmoraBridge::HidePromotion() {
    if (promo) promo->HidePromotion();
}

std::string PelmoraBridge::GetConfig(std::string_view cfgName) const {
    return analytics ? analytics->GetConfigData(cfgName) : std::string();
}

void PelmoraBridge::startAudioAds() {
    AudioAdSettings settings = AdSettings::load().audio;
    audio_ = std::make_unique<LocalAudioAds>(settings);
    audio_->setDebugLogging(true);
    // The placement is captured by value because settings is local and the callback may run after
    // this method returns. The icon ad is created only once initialization succeeds.
    audio_->initialize(settings.appKey, [self = Ref<PelmoraBridge>(this), placement = settings.placementId](
                                            bool ok, const std::string& error) {
        // The facade may be gone by the time the SDK answers.
        if (!self || !self->audio_) return;
        if (!ok) {
            Log::warn("Initialization Error: {}", error);
            return;
        }
        AudioAdEvents events;
        events.availabilityChanged = [](bool available) {
            Log::info("AdOnAvailabilityChanged callback isAvailable: {}", available);
        };
        events.shown = [] { Log::info("AdOnShow callback"); };
        events.clicked = [] { Log::info("AdOnClick callback"); };
        events.muted = [] { Log::info("AdOnMute callback"); };
        // Clears the flag that CheckShowAudioAds tests before it asks for another audio ad.
        events.closed = [self] {
            if (self) self->isShowAudioAd = false;
        };
        self->audio_->createIconAd(placement, std::move(events));
        self->audio_->setIconPosition(AudioIconCorner::BottomLeft, audioIconOffset, audioIconSize);
        Log::info("Initialization Creat Ad");
    });
}

void PelmoraBridge::showAudio(AudioIconCorner corner, Vector2 offset) {
    if (!audio_ || !audio_->isAvailable()) return;
    // Set before show, so that a close event raised during that call is not overwritten. When no
    // ad is available the method has already returned and the flag is unchanged.
    isShowAudioAd = true;
    // The position is set at each show because gameplay and the editor share one icon ad but use
    // different corners.
    audio_->setIconPosition(corner, offset, audioIconSize);
    audio_->show();
}

void PelmoraBridge::ShowAudioAd() { showAudio(AudioIconCorner::BottomLeft, audioIconOffset); }

void PelmoraBridge::ShowAudioAdEditor() { showAudio(AudioIconCorner::TopLeft, audioIconOffsetEditor); }

void PelmoraBridge::CloseAudioAd() {
    if (audio_) audio_->close();
    // Cleared directly, without relying on the SDK's closed event.
    isShowAudioAd = false;
}

void PelmoraBridge::PauseAudioAds(bool pause) {
    if (audio_) audio_->pause(pause);
}

} // namespace sd
