/*
 * Turns one paid ad into two reports: an analytics event that carries the amount as the ad SDK
 * gave it, and an attribution report that carries it in whole thousandths. The two public
 * functions differ in the shape of their input and share the two helpers that deliver the reports.
 * The helpers look the facade up on each call and drop the report silently when it, or the service
 * behind it, is absent.
 */
#include "game/services/RevenueReport.h"

#include "engine/sdk/LocalMediationSdk.h"
#include "game/services/GDPRScript.h"
#include "game/services/PelmoraBridge.h"

namespace sd {
namespace {

constexpr const char* networkPlatform = "admob_sdk";
constexpr const char* mediationPlatform = "ironsource_sdk";

void logToAnalytics(std::string_view eventName, const OrderedJson& parameters) {
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    if (bridge && bridge->analytics) bridge->analytics->LogGameEvent(eventName, parameters);
}

void reportToAttribution(const AdRevenueReport& report) {
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    if (bridge && bridge->gdpr) bridge->gdpr->ReportAdRevenue(report);
}

} // namespace

int attributionAdType(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return 3;
    case AdFormat::Rewarded:
        return 1;
    case AdFormat::AppOpen:
        return 2;
    case AdFormat::Banner:
        return 5;
    case AdFormat::Mrec:
        return 8;
    }
    // Reached only by a value that is none of the listed formats; without a default label the
    // compiler can warn when a new format is not handled.
    return 0;
}

std::pair<int, std::string> mediationAdType(std::string_view adFormat) {
    // Matches anywhere in the text and minds the case, so "TopBanner" gives 5 while "banner" gives
    // 0.
    if (adFormat.find("Banner") != std::string_view::npos) return {5, "GameBanner"};
    if (adFormat.find("Interstitial") != std::string_view::npos) return {3, "GameInter"};
    if (adFormat.find("RewardedVideo") != std::string_view::npos) return {1, "GameRewarded"};
    return {0, ""};
}

void ReportNetworkRevenue(std::string_view eventName, AdFormat format, const std::string& unitId,
                          const AdValue& value) {
    logToAnalytics(eventName, OrderedJson{{"valuemicros", value.valueMicros},
                                          {"currency", value.currency},
                                          {"precision", value.precision},
                                          {"adunitid", unitId},
                                          {"network", value.network}});
    // The integer division turns micros into thousandths and drops the rest: 12345 becomes 12, and
    // anything below 1000 becomes 0.
    reportToAttribution(
        {attributionAdType(format), unitId, networkPlatform, value.valueMicros / 1000, "USD"});
}

void ReportMediationRevenue(const ImpressionData& data) {
    logToAnalytics("ad_impression", OrderedJson{{"ad_platform", data.adPlatform},
                                                {"ad_source", data.adSource},
                                                {"ad_unit_name", data.adUnitName},
                                                {"ad_format", data.adFormat},
                                                {"value", data.revenue},
                                                {"currency", "USD"}});
    auto [type, placement] = mediationAdType(data.adFormat);
    // Here the amount is in whole units and is rounded to the nearest thousandth: 0.0126 becomes
    // 13.
    reportToAttribution({type, placement, mediationPlatform, std::llround(data.revenue * 1000), "USD"});
}

} // namespace sd
