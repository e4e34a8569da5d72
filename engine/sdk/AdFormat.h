#pragma once

#include <optional>
#include <string_view>

namespace sd {

// The kinds of advertisement the ad SDKs serve; `Mrec` is the collapsible banner at the top of the screen.
enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen, Mrec };

// Banners stay on screen beside the game; the other formats cover it.
constexpr bool isBannerFormat(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::Mrec;
}

// "interstitial", "rewarded", "banner", "appOpen", "mrec": the keys of the deployment settings and the state
// dump.
std::string_view adFormatName(AdFormat format);
std::optional<AdFormat> adFormatFromName(std::string_view name);

} // namespace sd
