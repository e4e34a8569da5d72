#include "engine/sdk/LocalAnalytics.h"

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace sd {

void LocalAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Nothing to repair here: the store is ready once its table is.
    DependencyStatus status =
        events_.isOpen() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    Engine::instance().mainThread().post([done = std::move(done), status] { done(status); });
}

void LocalAnalytics::logEvent(std::string_view name, const OrderedJson& parameters) {
    std::string params = parameters.is_object() ? parameters.dump() : "{}";
    Log::debug("analytics: {} {}", name, params);
    events_.insert(name, params);
}

} // namespace sd
