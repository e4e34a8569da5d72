/*
 * Turns ad formats into names and back through one table, so both directions agree; names match
 * exactly, case included, and a format without an entry reads "unknown".
 */
#include "engine/sdk/AdFormat.h"

#include <array>
#include <utility>

namespace sd {
namespace {

constexpr std::array<std::pair<AdFormat, std::string_view>, 5> names{{
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::Banner, "banner"},
    {AdFormat::AppOpen, "appOpen"},
    {AdFormat::Mrec, "mrec"},
}};

} // namespace

std::string_view adFormatName(AdFormat format) {
    for (auto& [f, name] : names)
        if (f == format) return name;
    return "unknown";
}

std::optional<AdFormat> adFormatFromName(std::string_view name) {
    for (auto& [f, n] : names)
        if (n == name) return f;
    return std::nullopt;
}

} // namespace sd
