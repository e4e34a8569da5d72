#pragma once

#include "engine/sdk/AdCallbacks.h"
#include "engine/sdk/AdFormat.h"
#include "engine/sdk/MediationSdk.h"

#include <string>
#include <string_view>

namespace sd {

// The attribution SDK's code for an ad-network format: interstitial 3, rewarded 1, app-open 2, banner 5,
// top banner 8.
int attributionAdType(AdFormat format);
// The code and placement name for a mediation impression's format text ("Banner", "Interstitial",
// "RewardedVideo", tested in that order); 0 and "" for any other.
std::pair<int, std::string> mediationAdType(std::string_view adFormat);

// One paid event of the ad network: the analytics event `eventName` ("ad_impression", or
// "paid_ad_impression" for the facade's own app-open ad) and the attribution report.
void ReportNetworkRevenue(std::string_view eventName, AdFormat format, const std::string& unitId,
                          const AdValue& value);
// One impression of the mediation SDK: "ad_impression" and the attribution report.
void ReportMediationRevenue(const ImpressionData& data);

} // namespace sd
