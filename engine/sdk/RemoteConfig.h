#pragma once

#include "engine/platform/Clock.h"
#include "engine/platform/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sd {

enum class FetchTaskResult { Completed, Failed, Cancelled };
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::NoFetchYet;
    FetchFailureReason reason = FetchFailureReason::None;
    Clock::WallTime throttledEndTime{}; ///< When `reason` is Throttled: no fetch is made before it.
};

// A remote-configuration service: named values fetched from a server, in force once activated. Main thread;
// the fetch continues on the main thread.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Fetches afresh unless the last successful fetch is younger than `cacheSeconds`.
    virtual void fetch(double cacheSeconds, std::function<void(FetchTaskResult)> done) = 0;
    virtual FetchInfo info() const = 0;
    // The fetched values come into force.
    virtual void activate() = 0;
    // The value in force: a text, number or boolean; nothing when the service holds no such key.
    virtual std::optional<Json> value(std::string_view key) const = 0;
};

} // namespace sd
