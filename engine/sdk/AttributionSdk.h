#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sd {

// One advertisement's revenue as the attribution SDK takes it.
struct AdRevenueReport {
    int adType = 0;                ///< Interstitial 3, rewarded 1, app-open 2, banner 5, top banner 8.
    std::string adUnitId;          ///< The unit, or the mediation placement name.
    std::string platform;          ///< The ad platform's fixed name.
    std::int64_t revenueMilli = 0; ///< Thousandths of the currency unit.
    std::string currency = "USD";
};

// An attribution SDK: started once with the application key, then told about ad revenue. Main thread.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void preInit(const std::string& appKey) = 0;
    // `attributed` gets 0 on success, another code otherwise, on the main thread.
    virtual void init(bool gdprArea, std::function<void(int code)> attributed) = 0;
    virtual void reportAdRevenue(const AdRevenueReport& report) = 0;
};

} // namespace sd
