/*
 * Passes game events to a local analytics store and answers setting lookups from the stored
 * preferences. awake chooses where the events are kept, and events logged before it has run are
 * dropped. Lookups do not touch the SDK, so they work without it.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/LocalAnalytics.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace sd {
namespace {

constexpr const char* rateTypeKey = "RateType";

// Remote names and the stored values they are written to, with those values' defaults.
struct RemoteSetting {
    std::string_view remoteName;
    std::string_view storedKey;
    float defaultValue;
};
// With nothing stored, "game_time_show_ad" answers "45". The default in the RateType row is not
// read by the lookup, which goes through RateType().
constexpr std::array<RemoteSetting, 5> numericSettings{{
    {"game_rate_dialog", "RateType", 0},
    {"game_time_show_ad", "TimeShowAds", 45},
    {"spam_ads_time_check", "Ads_TimeShowAdsSpam", 30},
    {"to_setting_spam_ads", "SettingCheckSpam", 2},
    {"spam_ads_editor_time_check", "TimeShowAdsSpamEditor", 60},
}};

} // namespace

SD_COMPONENT(AnalyticsManager);

int AnalyticsManager::RateType() { return Prefs::getInt(rateTypeKey, 0); }

void AnalyticsManager::setRateType(int type) { Prefs::setInt(rateTypeKey, type); }

void AnalyticsManager::awake() {
    if (DataDir::path().empty()) {
        Log::info("analytics: no data directory; events are kept in memory");
        sdk_ = std::make_unique<LocalAnalytics>(":memory:");
        return;
    }
    sdk_ = std::make_unique<LocalAnalytics>(DataDir::path() / "analytics.db");
}

void AnalyticsManager::LogGameEvent(std::string_view eventName) {
    if (sdk_) sdk_->logEvent(eventName, Json::object());
}

std::string AnalyticsManager::GetConfigData(std::string_view cfgName) const {
    for (const RemoteSetting& s : numericSettings) {
        if (s.remoteName != cfgName) continue;
        // The rate type is written as an integer, so it is read back through its own integer
        // getter and not as a float.
        float value =
            s.storedKey == rateTypeKey ? float(RateType()) : Prefs::getFloat(s.storedKey, s.defaultValue);
        // Rounded to the nearest whole number, so a stored 44.6 is returned as "45".
        return fmt::format("{}", std::llround(value));
    }
    return "";
}

} // namespace sd
