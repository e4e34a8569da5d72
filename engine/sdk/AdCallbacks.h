#pragma once

#include <functional>
#include <string>

namespace sd {

// What an ad SDK reports about one load request. Both run on the main thread; at most one of them runs,
// and neither when the request is superseded by a newer load or a destroy of the same unit.
struct AdLoadCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
};

// What an ad SDK reports about one show. Every callback runs on the main thread, each at most once per show:
// `shown` then, for a rewarded ad watched to its end, `rewarded`, then `closed`; or only `failedToShow`.
struct AdShowCallbacks {
    std::function<void()> shown;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToShow;
};

} // namespace sd
