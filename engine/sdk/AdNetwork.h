#pragma once

#include "engine/sdk/AdCallbacks.h"
#include "engine/sdk/AdFormat.h"

#include <functional>
#include <string>

namespace sd {

// An ad-network SDK: ads per format and unit, loaded in the background and shown full screen. Every call is
// made on the main thread and returns at once; results arrive later through the callbacks, on the main
// thread.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the SDK; `done` runs once it is ready (or not, with why).
    virtual void initialize(std::function<void(bool ok, const std::string& error)> done) = 0;
    // Requests an ad for the unit; a newer request for the same unit supersedes this one.
    virtual void load(AdFormat format, const std::string& unitId, AdLoadCallbacks callbacks) = 0;
    virtual bool isLoaded(AdFormat format, const std::string& unitId) const = 0;
    // Forgets the unit's loaded ad and any load in flight for it.
    virtual void destroy(AdFormat format, const std::string& unitId) = 0;
    // Puts the unit's loaded ad on screen (which uses it up); false, with failedToShow, when it has none or
    // another ad is on screen.
    virtual bool show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) = 0;

    // Banners (and top banners) stay loaded while they show. `showBanner` puts the unit's loaded banner on
    // screen (false when it has none); it reports `paid` once per show. `hideBanner` takes it off.
    virtual bool showBanner(AdFormat format, const std::string& unitId,
                            std::function<void(const AdValue& value)> paid) = 0;
    virtual void hideBanner(AdFormat format, const std::string& unitId) = 0;
};

} // namespace sd
