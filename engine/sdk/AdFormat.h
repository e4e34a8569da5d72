#pragma once

#include <optional>
#include <string_view>

namespace sd {

// The kinds of advertisement the ad SDKs serve.
enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

// "interstitial", "rewarded", "banner", "appOpen": the keys of the deployment settings and the state dump.
std::string_view adFormatName(AdFormat format);
std::optional<AdFormat> adFormatFromName(std::string_view name);

} // namespace sd
