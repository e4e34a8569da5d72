#pragma once

#include "engine/platform/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <memory>
#include <string>

namespace sd {

// Places a banner while its object is active: when a connectivity probe succeeds, the first ready of the
// network's high unit, the mediation banner, the medium and the low unit shows (none: both sources load);
// otherwise every banner is hidden. The probe is a short text download of `probeUrl` in the background (an
// empty address counts as offline); on destruction every banner and `panelBlack` are hidden.
class ShowBanner : public Component {
public:
    static inline Ref<ShowBanner> instance;

    Ref<GameObject> panelBlack;
    std::string probeUrl; ///< The connectivity probe (a deployment setting; https).

    void CheckBanner();
    void CheckMask(bool shown);

    static void reflect(Fields<ShowBanner>& f) {
        f.field("panelBlack", &ShowBanner::panelBlack, "a black strip behind the banner")
            .field("probeUrl", &ShowBanner::probeUrl, "the connectivity probe's address (https)");
    }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void placeBanner(bool online);
    static void hideAll();

    std::unique_ptr<Http> http_;
    bool started_ = false;
};

} // namespace sd
