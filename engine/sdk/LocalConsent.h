#pragma once

#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/ConsentSdk.h"
#include "engine/sdk/DelayedWorker.h"

#include <memory>

namespace sd {

// The consent stand-in's deployment settings, from content/sdk/consent.json.
struct ConsentSettings {
    bool insideEea = true;    ///< "geography": "eea" or "other": where the device is.
    float updateDelay = 0.5f; ///< Seconds of the engine clock the consent-information update takes.
    std::string deviceId;     ///< This device's hashed identifier, matched against a request's test devices.

    // Missing or wrong values keep their defaults, with a log line; the command line's region
    // (LaunchArguments::consentRegion), when given, replaces the file's.
    static ConsentSettings load();
    static ConsentSettings fromJson(const std::string& text);
};

// The consent SDK's local stand-in. Inside the area the law covers, consent is required until the player
// answers the form, and the privacy-options entry is required; elsewhere neither is. The answer and both
// statuses are kept in the preference store (as the real SDK keeps its own), so they last across launches.
class LocalConsent : public ConsentSdk {
public:
    static constexpr const char* statusKey = "ConsentSdk_Status";
    static constexpr const char* privacyKey = "ConsentSdk_PrivacyOptions";
    static constexpr const char* choiceKey = "ConsentSdk_Choice";

    // `texts` gives the form its captions when it is shown.
    LocalConsent(ConsentSettings settings, std::function<ConsentFormTexts()> texts);

    void requestConsentInfoUpdate(const ConsentRequest& request, Done done) override;
    ConsentStatus consentStatus() const override;
    PrivacyOptionsRequirement privacyOptionsRequirementStatus() const override;
    void loadAndShowConsentFormIfRequired(Done dismissed) override;
    void showPrivacyOptionsForm(Done dismissed) override;
    std::string choice() const override;
    bool isFormShowing() const override;

private:
    void showForm(bool options, Done dismissed);
    std::array<bool, 3> allowedNow() const;

    ConsentSettings settings_;
    std::function<ConsentFormTexts()> texts_;
    bool updated_ = false;
    std::shared_ptr<LocalConsent*> alive_;
    DelayedWorker worker_; // last: joined before the rest goes
};

} // namespace sd
