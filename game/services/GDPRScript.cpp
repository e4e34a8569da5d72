/*
 * Runs the consent step at start-up and starts the attribution SDK. awake builds both SDK objects
 * and must come first, because the methods that use them do not check for null. CallGDPR sends the
 * request and the answer arrives in onConsentInfo, which has the form shown if one is required.
 * Both the failed and the finished path end in InitADS, and the facade's isHaveGDPR is refreshed
 * from the consent SDK along the way.
 */
#include "game/services/GDPRScript.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/LocalConsent.h"
#include "game/progress/GameFlowData.h"
#include "game/services/PelmoraBridge.h"

namespace sd {
namespace {

// The hashed identifiers of the developers' test devices (deployment settings).
std::vector<std::string> testDevices() {
    // A missing file, bad JSON or a missing list gives no ids, and entries that are not strings
    // are skipped: ["a", 5, "b"] yields a and b.
    auto text = readFileText(contentPath("sdk/consent.json"));
    auto json = text ? parseJson(*text) : std::nullopt;
    std::vector<std::string> ids;
    if (json && json->is_object() && (*json)["testDeviceIds"].is_array())
        for (const Json& id : (*json)["testDeviceIds"])
            if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

// A lookup that returns the key itself counts as no text found, so that entry keeps its default
// from ConsentFormTexts; without game data they all do.
ConsentFormTexts formTexts() {
    ConsentFormTexts texts;
    Ref<GameFlowData> data = GameFlowData::instance();
    if (!data) return texts;
    auto text = [&](const char* key, std::string& into) {
        std::string found = data->text(key);
        if (found != key) into = found;
    };
    text("consenttitle", texts.title);
    text("consentbody", texts.body);
    text("consentaccept", texts.accept);
    text("consentmanage", texts.manage);
    text("consentconfirm", texts.confirm);
    text("consentads", texts.purposes[0]);
    text("consentmeasurement", texts.purposes[1]);
    text("consentanalytics", texts.purposes[2]);
    return texts;
}

} // namespace

SD_COMPONENT(GDPRScript);

void GDPRScript::awake() {
    // formTexts is handed over uncalled, so the SDK decides when the texts are looked up.
    consent_ = std::make_unique<LocalConsent>(ConsentSettings::load(), formTexts);
    std::filesystem::path database =
        DataDir::path().empty() ? ":memory:" : DataDir::path() / "attribution.db";
    attribution_ = std::make_unique<LocalAttribution>(database);
}

void GDPRScript::start() { InitAttribution(); }

void GDPRScript::InitAttribution() {
    attribution_->preInit(AdSettings::load().attributionKey);
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    attribution_->init(bridge && bridge->isHaveGDPR, [](int code) {
        Log::info("{}", code == 0 ? "Attribution succeed" : "Attribution fail");
    });
    Log::info("attribution: the SDK was started");
}

void GDPRScript::ReportAdRevenue(const AdRevenueReport& report) { attribution_->reportAdRevenue(report); }

void GDPRScript::updateIsHaveGDPR() {
    // Only Required sets the flag; any other status clears it.
    bool required = consent_->privacyOptionsRequirementStatus() == PrivacyOptionsRequirement::Required;
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->isHaveGDPR = required;
    Log::info("{}", required ? "GDPR require" : "Not GDPR require");
}

void GDPRScript::CallGDPR() {
    // The local ad SDKs already raise their events on the main thread and pause the game under full-screen
    // ads, so there is nothing to tell them here.
    ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    if (test) {
        request.debugGeographyEea = true;
        request.testDeviceIds = testDevices();
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // before use.
    consent_->requestConsentInfoUpdate(request, [self = Ref<GDPRScript>(this)](const std::string& error) {
        if (self) self->onConsentInfo(error);
    });
    // At once, from what the SDK remembers of the last launch.
    updateIsHaveGDPR();
}

void GDPRScript::onConsentInfo(const std::string& error) {
    // The shared end of both paths. InitADS goes through invoke with no delay instead of being
    // called directly from the SDK's callback, and the Ref is tested again when it runs.
    auto finish = [self = Ref<GDPRScript>(this)] {
        if (self)
            self->invoke(
                [self] {
                    if (self) self->InitADS();
                },
                0);
    };
    if (!error.empty()) {
        Log::warn("consent: {}", error);
        // A failed request still ends the consent step, so ShowGDPRPopupDone becomes true without
        // a form; isHaveGDPR is not refreshed on this path.
        finish();
        return;
    }
    // The answer can change the entry's requirement (always on a first start): the menu must follow it.
    updateIsHaveGDPR();
    consent_->loadAndShowConsentFormIfRequired([finish](const std::string& formError) {
        if (!formError.empty()) Log::warn("consent form: {}", formError);
        finish();
    });
}

void GDPRScript::ShowPrivacyOptionsForm(std::function<void(const std::string& error)> dismissed) {
    consent_->showPrivacyOptionsForm(std::move(dismissed));
}

} // namespace sd
