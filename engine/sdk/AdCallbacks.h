#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sd {

// What one advertisement earned, as the ad network reports it.
struct AdValue {
    std::int64_t valueMicros = 0; ///< Paid value in millionths of the currency unit.
    std::string currency = "USD";
    std::string precision = "ESTIMATED"; ///< How exact the value is: the precision kind's name.
    std::string network;                 ///< The class name of the adapter that served the ad.
};

// What an ad SDK reports about one load request. Both run on the main thread; at most one of them runs,
// and neither when the request is superseded by a newer load or a destroy of the same unit.
struct AdLoadCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
};

// What an ad SDK reports about one show. Every callback runs on the main thread, each at most once per show:
// `shown` then `closed`, or only `failedToShow`. An interstitial or app-open ad reports `paid` when it is
// shown; a rewarded ad reports `rewarded` and then `paid` only once it has been watched to its end, so one
// closed earlier reports neither.
struct AdShowCallbacks {
    std::function<void()> shown;
    std::function<void()> rewarded;
    std::function<void(const AdValue& value)> paid;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToShow;
};

} // namespace sd
