/*
 * Plays out a consent flow on the device: settings from a JSON file decide whether consent
 * applies, a delayed update writes the resulting statuses to the preference store, and the form
 * writes the player's answer there. The statuses and the choice are kept in Prefs and not in
 * members, so the getters read them back on each call. An update must have finished in this object
 * before loadAndShowConsentFormIfRequired shows a form, whereas showPrivacyOptionsForm goes by the
 * stored requirement alone, which may date from an earlier launch.
 */
#include "engine/sdk/LocalConsent.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/LaunchArguments.h"

#include <algorithm>

namespace sd {
namespace {

constexpr const char* consentSettingsFile = "sdk/consent.json";
constexpr const char* allPurposes = "all";
constexpr const char* customPrefix = "custom:";
constexpr std::array<const char*, 3> purposeNames{"ads", "measurement", "analytics"};

// {true, false, true} gives "custom:ads,analytics", three times true gives "all", and three times
// false leaves the bare prefix "custom:". The empty string is never produced, so allowedNow can
// take it to mean that nothing was answered yet.
std::string choiceText(std::array<bool, 3> allowed) {
    if (std::all_of(allowed.begin(), allowed.end(), [](bool b) { return b; })) return allPurposes;
    std::string text = customPrefix;
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        if (!allowed[i]) continue;
        // The text is longer than the prefix only once a name has been added, so the first name
        // gets no comma.
        if (text.size() > std::string_view(customPrefix).size()) text += ',';
        text += purposeNames[i];
    }
    return text;
}

} // namespace

ConsentSettings ConsentSettings::load() {
    auto text = readFileText(contentPath(consentSettingsFile));
    ConsentSettings settings;
    if (text)
        settings = fromJson(*text);
    else
        Log::warn("consent settings: cannot read {}; using the defaults", consentSettingsFile);
    const std::string& region = LaunchArguments::current().consentRegion;
    // Applied after the file, so it also overrides the defaults of an unreadable one. A given
    // region other than "eea" counts as outside.
    if (!region.empty()) settings.insideEea = region == "eea";
    return settings;
}

ConsentSettings ConsentSettings::fromJson(const std::string& text) {
    ConsentSettings s;
    auto json = parseJson(text);
    if (!json || !json->is_object()) {
        Log::warn("consent settings: not a JSON object; using the defaults");
        return s;
    }
    const Json& j = *json;
    if (j.contains("geography")) {
        // A value that is not a string becomes "" and so ends in the warning below.
        std::string geography = j["geography"].is_string() ? j["geography"].get<std::string>() : "";
        if (geography == "eea" || geography == "other")
            s.insideEea = geography == "eea";
        else
            Log::warn("consent settings: \"geography\" is \"eea\" or \"other\"; keeping eea");
    }
    if (j.contains("updateDelay")) {
        // Clamped to 0 to 30 seconds: 45 becomes 30 and -1 becomes 0.
        if (j["updateDelay"].is_number())
            s.updateDelay = std::clamp(j["updateDelay"].get<float>(), 0.f, 30.f);
        else
            Log::warn("consent settings: \"updateDelay\" is not a number");
    }
    if (j.contains("deviceId") && j["deviceId"].is_string()) s.deviceId = j["deviceId"].get<std::string>();
    return s;
}

LocalConsent::LocalConsent(ConsentSettings settings, std::function<ConsentFormTexts()> texts)
    : settings_(std::move(settings)), texts_(std::move(texts)),
      alive_(std::make_shared<LocalConsent*>(this)) {}

ConsentStatus LocalConsent::consentStatus() const {
    // An absent entry reads as 0, and a number outside 0 to 3 gives Unknown instead of being cast
    // to a status that does not exist.
    int stored = Prefs::getInt(statusKey, 0);
    return stored >= 0 && stored <= 3 ? ConsentStatus(stored) : ConsentStatus::Unknown;
}

PrivacyOptionsRequirement LocalConsent::privacyOptionsRequirementStatus() const {
    int stored = Prefs::getInt(privacyKey, 0);
    return stored >= 0 && stored <= 2 ? PrivacyOptionsRequirement(stored)
                                      : PrivacyOptionsRequirement::Unknown;
}

std::string LocalConsent::choice() const { return Prefs::getString(choiceKey, ""); }

bool LocalConsent::isFormShowing() const {
    ConsentForm* form = ConsentForm::existing();
    return form && form->isShowing();
}

void LocalConsent::requestConsentInfoUpdate(const ConsentRequest& request, Done done) {
    bool debugDevice = std::find(request.testDeviceIds.begin(), request.testDeviceIds.end(),
                                 settings_.deviceId) != request.testDeviceIds.end();
    // The debug geography counts only when the request lists this device. It can move the device
    // into the area, never out of it.
    bool eea = (request.debugGeographyEea && debugDevice) || settings_.insideEea;
    worker_.schedule(settings_.updateDelay,
                     [queue = &Engine::instance().mainThread(), weak = std::weak_ptr(alive_), eea,
                      done = std::move(done)]() mutable {
                         // The worker only passes the task on, so the preferences, updated_ and
                         // done are touched on the main thread. The weak pointer is locked there
                         // too: once the object is gone, nothing is written and done is not
                         // called.
                         queue->post([weak, eea, done = std::move(done)] {
                             auto self = weak.lock();
                             if (!self) return;
                             ConsentStatus status = (*self)->consentStatus();
                             // Inside the area an obtained answer stays valid. Outside,
                             // NotRequired replaces even Obtained, so a later update inside asks
                             // again.
                             if (!eea)
                                 status = ConsentStatus::NotRequired;
                             else if (status != ConsentStatus::Obtained)
                                 status = ConsentStatus::Required;
                             Prefs::setInt(statusKey, int(status));
                             Prefs::setInt(privacyKey, int(eea ? PrivacyOptionsRequirement::Required
                                                               : PrivacyOptionsRequirement::NotRequired));
                             (*self)->updated_ = true;
                             // Called last, so that done can go straight on to
                             // loadAndShowConsentFormIfRequired.
                             if (done) done("");
                         });
                     });
}

std::array<bool, 3> LocalConsent::allowedNow() const {
    std::string stored = choice();
    if (stored.empty() || stored == allPurposes) return {true, true, true};
    std::array<bool, 3> allowed{};
    // "custom:ads,analytics" gives {true, false, true}. A plain substring search is enough because
    // no purpose name occurs inside another or in the prefix; a new name has to keep that true.
    for (std::size_t i = 0; i < purposeNames.size(); ++i)
        allowed[i] = stored.find(purposeNames[i]) != std::string::npos;
    return allowed;
}

void LocalConsent::showForm(bool options, Done dismissed) {
    // The callback does not capture this: it needs only the static keys and Prefs. The answer is
    // stored before dismissed runs, so the caller reads the new choice and status.
    ConsentForm::instance().present(texts_ ? texts_() : ConsentFormTexts{}, allowedNow(), options,
                                    [dismissed = std::move(dismissed)](std::array<bool, 3> allowed) {
                                        Prefs::setString(choiceKey, choiceText(allowed));
                                        Prefs::setInt(statusKey, int(ConsentStatus::Obtained));
                                        Log::info("consent: {}", choiceText(allowed));
                                        if (dismissed) dismissed("");
                                    });
}

void LocalConsent::loadAndShowConsentFormIfRequired(Done dismissed) {
    if (!updated_) {
        if (dismissed) dismissed("the consent information has not been updated");
        return;
    }
    if (consentStatus() != ConsentStatus::Required) {
        // An empty text means success: no form is needed when consent is already obtained or not
        // required.
        if (dismissed) dismissed("");
        return;
    }
    showForm(false, std::move(dismissed));
}

void LocalConsent::showPrivacyOptionsForm(Done dismissed) {
    if (privacyOptionsRequirementStatus() != PrivacyOptionsRequirement::Required) {
        if (dismissed) dismissed("privacy options are not required here");
        return;
    }
    showForm(true, std::move(dismissed));
}

} // namespace sd
