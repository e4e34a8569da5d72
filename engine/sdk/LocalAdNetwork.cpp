/*
 * Simulates an ad network whose loads succeed or fail by chance after a delay. load() decides the
 * outcome at once and hands it to the worker, which after the delay posts it to the main-thread
 * queue, where finishLoad() sets the unit's loaded flag and calls back. show() and showBanner()
 * require that flag and pass the ad to the AdOverlay. Each unit's generation number ties a result
 * to the load that asked for it, so overtaken results are dropped.
 */
#include "engine/sdk/LocalAdNetwork.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Engine.h"
#include "engine/sdk/AdOverlay.h"

#include <algorithm>

namespace sd {

// fill_ is seeded from the member name_, as the parameter has been moved from by then; this relies
// on name_ being declared before fill_.
LocalAdNetwork::LocalAdNetwork(std::string name, AdSourceSettings source, AdPlaybackSettings playback)
    : name_(std::move(name)), source_(std::move(source)), playback_(playback), fill_(name_),
      mainThread_(Engine::instance().mainThread()), alive_(std::make_shared<LocalAdNetwork*>(this)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::initialize(std::function<void(bool ok, const std::string& error)> done) {
    mainThread_.post([done = std::move(done)] { done(true, ""); });
}

bool LocalAdNetwork::isConfigured(AdFormat format, const std::string& unitId) const {
    const auto& ids = source_.unitsOf(format);
    // An empty id is refused even if the settings list one.
    return !unitId.empty() && std::find(ids.begin(), ids.end(), unitId) != ids.end();
}

void LocalAdNetwork::load(AdFormat format, const std::string& unitId, AdLoadCallbacks callbacks) {
    if (!isConfigured(format, unitId)) {
        Log::warn("ads: {} has no {} unit \"{}\"", name_, adFormatName(format), unitId);
        if (callbacks.failedToLoad)
            mainThread_.post([fn = std::move(callbacks.failedToLoad)] { fn("no such ad unit"); });
        return;
    }
    UnitKey key{format, unitId};
    // The first load of a unit creates its entry and gets generation 1. If a second load follows
    // before the result, the unit is at 2, and the first result, carrying 1, is dropped without
    // calling its callbacks.
    unsigned generation = ++units_[key].generation;
    // Drawn here and not on the worker, so the order of draws follows the order of loads and not
    // thread timing.
    bool filled = fill_.fills(source_.fillRate);
    worker_.schedule(source_.loadDelay, [queue = &mainThread_, weak = std::weak_ptr(alive_), key, generation,
                                         filled, callbacks = std::move(callbacks)]() mutable {
        // Worker thread: only the queue is touched here.
        queue->post([weak, key, generation, filled, callbacks = std::move(callbacks)]() mutable {
            if (auto self = weak.lock()) (*self)->finishLoad(key, generation, filled, std::move(callbacks));
        });
    });
}

void LocalAdNetwork::finishLoad(const UnitKey& key, unsigned generation, bool filled,
                                AdLoadCallbacks callbacks) {
    Unit& unit = units_[key];
    if (unit.generation != generation) return; // superseded by a newer load or a destroy
    // Set before the callbacks run, so a loaded callback can show the ad straight away. A load
    // that does not fill also clears the flag left by an earlier one.
    unit.loaded = filled;
    if (filled) {
        Log::debug("ads: {} loaded {} unit \"{}\"", name_, adFormatName(key.first), key.second);
        if (callbacks.loaded) callbacks.loaded();
    } else {
        Log::info("ads: {} {} unit \"{}\" did not fill", name_, adFormatName(key.first), key.second);
        if (callbacks.failedToLoad) callbacks.failedToLoad("no fill");
    }
}

bool LocalAdNetwork::isLoaded(AdFormat format, const std::string& unitId) const {
    auto it = units_.find({format, unitId});
    return it != units_.end() && it->second.loaded;
}

void LocalAdNetwork::destroy(AdFormat format, const std::string& unitId) {
    if (isBannerFormat(format)) hideBanner(format, unitId);
    auto it = units_.find({format, unitId});
    if (it == units_.end()) return;
    // The entry is kept, not erased: a new entry would count from 0 again, and a late result of an
    // old load could then match a new one.
    it->second.loaded = false;
    ++it->second.generation;
}

bool LocalAdNetwork::show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) {
    if (!isLoaded(format, unitId)) {
        if (callbacks.failedToShow)
            mainThread_.post([fn = std::move(callbacks.failedToShow)] { fn("no ad loaded"); });
        return false;
    }
    if (isBannerFormat(format)) {
        if (callbacks.failedToShow)
            mainThread_.post(
                [fn = std::move(callbacks.failedToShow)] { fn("a banner is not shown full screen"); });
        return false;
    }
    AdPresentation ad{name_,
                      format,
                      unitId,
                      format == AdFormat::Rewarded ? playback_.rewardedLength : playback_.interstitialLength,
                      playback_.testMode,
                      valueOf(format),
                      std::move(callbacks)};
    // The ad is used up only once the overlay accepts it; after a refusal the unit stays loaded
    // and can be shown later.
    if (!AdOverlay::instance().present(std::move(ad))) return false;
    units_[{format, unitId}].loaded = false;
    return true;
}

AdValue LocalAdNetwork::valueOf(AdFormat format) const {
    // A plausible price per impression, in micro-units of a US dollar.
    std::int64_t price = 0;
    // One dollar is 1000000 micro-units, so 12000 stands for 0.012 dollars per impression. A
    // format without a case would keep the price 0.
    switch (format) {
    case AdFormat::Interstitial:
        price = 12000;
        break;
    case AdFormat::Rewarded:
        price = 20000;
        break;
    case AdFormat::AppOpen:
        price = 8000;
        break;
    case AdFormat::Banner:
        price = 500;
        break;
    case AdFormat::Mrec:
        price = 700;
        break;
    }
    return {.valueMicros = playback_.testMode ? 0 : price,
            .currency = "USD",
            .precision = playback_.testMode ? "UNKNOWN" : "ESTIMATED",
            .network = "LocalAdapter"};
}

bool LocalAdNetwork::showBanner(AdFormat format, const std::string& unitId,
                                std::function<void(const AdValue& value)> paid) {
    if (!isBannerFormat(format) || !isLoaded(format, unitId)) return false;
    AdOverlay::instance().showBanner({name_, format, unitId, playback_.testMode});
    // Each successful call reports one payment, so showing the same banner twice pays twice.
    if (paid) mainThread_.post([paid = std::move(paid), value = valueOf(format)] { paid(value); });
    return true;
}

void LocalAdNetwork::hideBanner(AdFormat format, const std::string& unitId) {
    // Without an overlay there is no banner to hide, so none is created for this.
    if (AdOverlay* overlay = AdOverlay::existing()) overlay->hideBanner(format, unitId);
}

} // namespace sd
