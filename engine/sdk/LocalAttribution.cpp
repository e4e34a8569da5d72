/*
 * Checks the application key and stores ad revenue reports as JSON rows. preInit() must supply the
 * key before init(), which judges it and sets started_; until that succeeds, reportAdRevenue()
 * drops its reports.
 */
#include "engine/sdk/LocalAttribution.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cctype>

namespace sd {

bool LocalAttribution::isValidKey(const std::string& appKey) {
    // The unsigned char parameter matters: std::isxdigit is undefined for negative values, which a
    // plain char can have.
    return appKey.size() == 16 &&
           std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

void LocalAttribution::init(bool gdprArea, std::function<void(int code)> attributed) {
    // Judged afresh on each call, so a later init() with a bad key stops reporting again.
    started_ = isValidKey(appKey_);
    gdprArea_ = gdprArea;
    int code = started_ ? 0 : 1;
    if (attributed)
        Engine::instance().mainThread().post(
            [attributed = std::move(attributed), code] { attributed(code); });
}

void LocalAttribution::reportAdRevenue(const AdRevenueReport& report) {
    if (!started_) {
        Log::info("attribution: not started; revenue of {} dropped", report.adUnitId);
        return;
    }
    Json parameters = {{"adType", report.adType},     {"adUnitId", report.adUnitId},
                       {"platform", report.platform}, {"revenue", report.revenueMilli},
                       {"currency", report.currency}, {"gdprArea", gdprArea_}};
    reports_.insert("ad_revenue", parameters.dump());
}

} // namespace sd
