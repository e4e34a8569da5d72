#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sd {

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };
enum class PrivacyOptionsRequirement { Unknown = 0, Required = 1, NotRequired = 2 };

// What the game asks the consent SDK to check.
struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    /// Debug settings: when set, the device counts as inside the European Economic Area, but only when its
    /// identifier is one of `testDeviceIds`.
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceIds;
};

// A consent SDK: asks the player for consent where the law wants it, remembers the answer across launches,
// and offers a privacy-options form to change it. Main thread; every callback runs on the main thread and
// gets an empty text on success, the error otherwise.
class ConsentSdk {
public:
    using Done = std::function<void(const std::string& error)>;
    virtual ~ConsentSdk() = default;

    virtual void requestConsentInfoUpdate(const ConsentRequest& request, Done done) = 0;
    // As of the last update (remembered from the previous launch until then).
    virtual ConsentStatus consentStatus() const = 0;
    virtual PrivacyOptionsRequirement privacyOptionsRequirementStatus() const = 0;
    // Shows the consent form when consent is required and not yet given; `dismissed` runs either way.
    virtual void loadAndShowConsentFormIfRequired(Done dismissed) = 0;
    virtual void showPrivacyOptionsForm(Done dismissed) = 0;
    // The player's choice: "" before any, "all", or "custom:" with the purposes he allowed.
    virtual std::string choice() const = 0;
    virtual bool isFormShowing() const = 0;
};

} // namespace sd
