#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/ConsentSdk.h"

#include <memory>

namespace sd {

// The consent flow at start-up and the attribution SDK. `CallGDPR` asks the consent SDK for the player's
// consent information; where consent is required and not yet given it shows the consent form (first start),
// and whether the menu offers the privacy-options entry becomes the facade's `isHaveGDPR`.
class GDPRScript : public Component {
public:
    bool ShowGDPRPopupDone = false; ///< The consent step is over.
    bool test = false;              ///< The consent request carries the debug settings.

    void CallGDPR();
    void InitADS() { ShowGDPRPopupDone = true; }
    // The menu's privacy-options entry: the consent SDK's form for changing the choice.
    void ShowPrivacyOptionsForm(std::function<void(const std::string& error)> dismissed);

    void ReportAdRevenue(const AdRevenueReport& report);
    ConsentSdk* consent() const { return consent_.get(); }

    static void reflect(Fields<GDPRScript>& f) {
        f.field("test", &GDPRScript::test, "the consent request carries debug settings (test devices)");
    }

    void awake() override;
    void start() override;

private:
    void InitAttribution();
    void updateIsHaveGDPR();
    void onConsentInfo(const std::string& error);

    std::unique_ptr<ConsentSdk> consent_;
    std::unique_ptr<AttributionSdk> attribution_;
};

} // namespace sd
