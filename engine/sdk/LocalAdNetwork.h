#pragma once

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/DelayedWorker.h"
#include "engine/sdk/FillDraw.h"

#include <map>
#include <memory>
#include <utility>

namespace sd {

class MainThreadQueue;

// The ad network's local stand-in. A load waits `loadDelay` seconds of the engine clock on a worker thread
// and fills with the chance `fillRate` (a FillDraw of its name, so seeded runs replay); only the units of the
// settings exist. A show puts up the AdOverlay; a banner stays loaded while it shows. Needs a live Engine:
// results are posted to its main-thread queue, and those still queued when the network is destroyed are
// dropped.
class LocalAdNetwork : public AdNetwork {
public:
    LocalAdNetwork(std::string name, AdSourceSettings source, AdPlaybackSettings playback);
    ~LocalAdNetwork() override;

    void initialize(std::function<void(bool ok, const std::string& error)> done) override;
    void load(AdFormat format, const std::string& unitId, AdLoadCallbacks callbacks) override;
    bool isLoaded(AdFormat format, const std::string& unitId) const override;
    void destroy(AdFormat format, const std::string& unitId) override;
    bool show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) override;
    bool showBanner(AdFormat format, const std::string& unitId,
                    std::function<void(const AdValue& value)> paid) override;
    void hideBanner(AdFormat format, const std::string& unitId) override;

    // What one ad of the format earns: nothing in test mode, a fixed price otherwise.
    AdValue valueOf(AdFormat format) const;

    const AdSourceSettings& settings() const { return source_; }

private:
    using UnitKey = std::pair<AdFormat, std::string>;
    struct Unit {
        bool loaded = false;
        unsigned generation = 0; // grows with every load and destroy: older results are stale
    };
    bool isConfigured(AdFormat format, const std::string& unitId) const;
    void finishLoad(const UnitKey& key, unsigned generation, bool filled, AdLoadCallbacks callbacks);

    std::string name_;
    AdSourceSettings source_;
    AdPlaybackSettings playback_;
    std::map<UnitKey, Unit> units_;
    FillDraw fill_;
    MainThreadQueue& mainThread_;
    std::shared_ptr<LocalAdNetwork*> alive_; // queued results hold it weakly
    DelayedWorker worker_;                   // last: joined before the rest goes
};

} // namespace sd
