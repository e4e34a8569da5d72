/*
 * Records game events and turns remote settings into stored ones. start() checks the analytics
 * dependencies and, when they are available, logs the app-open event and starts a fetch. A
 * successful fetch is activated and passed to ReadRemoteSettings(), which checks type, range or
 * address before anything is stored, so a bad value leaves the old one in force. GetConfigData()
 * answers from the remote values first and falls back on the stored ones, using the same table of
 * names.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Window.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/HttpRemoteConfig.h"
#include "engine/sdk/LocalAnalytics.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace sd {
namespace {

constexpr const char* rateTypeKey = "RateType";

// Remote names and the stored values they are written to, with those values' defaults and ranges.
struct RemoteNumber {
    std::string_view remoteName;
    std::string_view storedKey;
    float defaultValue;
    // Both ends are allowed: with 0 to 1000, a value of 1000 is taken and 1001 is refused.
    long long lo, hi;
};
// The first entry must stay first. ReadRemoteSettings() passes it to the two bridges and writes
// the others to their stored keys in a loop that starts at index 1.
constexpr std::array<RemoteNumber, 4> remoteNumbers{{
    {"game_time_show_ad", "TimeShowAds", 45, AnalyticsManager::minInterval, AnalyticsManager::maxInterval},
    {"spam_ads_time_check", "Ads_TimeShowAdsSpam", 30, AnalyticsManager::minInterval,
     AnalyticsManager::maxInterval},
    {"to_setting_spam_ads", "SettingCheckSpam", 2, 0, 1000},
    {"spam_ads_editor_time_check", "TimeShowAdsSpamEditor", 60, AnalyticsManager::minInterval,
     AnalyticsManager::maxInterval},
}};

// Accepts a whole number in any of three JSON forms: 45, 45.0 and "45" all give 45. 45.5, "45s",
// an empty string, true and null give nothing.
std::optional<long long> wholeNumber(const Json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Below 1e15 a double holds whole numbers exactly and the cast can't overflow; infinities
        // and NaN are ruled out first.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return (long long)d;
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    long long n = 0;
    // from_chars reports overflow as an error and skips no leading spaces. Comparing end with the
    // end of the text refuses trailing characters, so "45s" fails although 45 was parsed.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

// dump() would put quotes around a string, so strings are taken out directly.
std::string asText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The remote whole number within [lo, hi], or nothing with a log line saying why the stored value stays.
std::optional<long long> readNumber(const RemoteConfig& remote, std::string_view name, long long lo,
                                    long long hi) {
    std::optional<Json> value = remote.value(name);
    // A name the remote side doesn't set is normal and passes without a log line.
    if (!value) return std::nullopt;
    std::optional<long long> n = wholeNumber(*value);
    if (!n) {
        Log::warn("remote settings: \"{}\" = {} is not a whole number; keeping the stored value", name,
                  value->dump());
        return std::nullopt;
    }
    if (*n < lo || *n > hi) {
        Log::warn("remote settings: \"{}\" = {} is outside {} to {}; keeping the stored value", name, *n, lo,
                  hi);
        return std::nullopt;
    }
    return n;
}

// The remote address when it is one the game may use, else nothing with a log line.
std::optional<std::string> readAddress(const RemoteConfig& remote, std::string_view name,
                                       bool (*allowed)(std::string_view)) {
    std::optional<Json> value = remote.value(name);
    if (!value) return std::nullopt;
    // The type test has to come first, since get_ref throws on a value that isn't a string.
    if (!value->is_string() || !allowed(value->get_ref<const std::string&>())) {
        Log::warn("remote settings: \"{}\" = {} is not an address the game may use; keeping the stored one",
                  name, value->dump());
        return std::nullopt;
    }
    return value->get<std::string>();
}

} // namespace

SD_COMPONENT(AnalyticsManager);

int AnalyticsManager::RateType() { return Prefs::getInt(rateTypeKey, 0); }
void AnalyticsManager::setRateType(int type) { Prefs::setInt(rateTypeKey, type); }

void AnalyticsManager::awake() {
    if (DataDir::path().empty()) {
        Log::info("analytics: no data directory; events are kept in memory");
        sdk_ = std::make_unique<LocalAnalytics>(":memory:");
    } else {
        sdk_ = std::make_unique<LocalAnalytics>(DataDir::path() / "analytics.db");
    }
    remote_ = std::make_unique<HttpRemoteConfig>(RemoteConfigSettings::load());
}

void AnalyticsManager::start() {
    // The rest of the start-up hangs on this callback: with any other status no app-open event is
    // logged and no settings are fetched, so the stored values remain in use.
    sdk_->checkAndFixDependencies([self = Ref<AnalyticsManager>(this)](DependencyStatus status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status != DependencyStatus::Available) {
            Log::error("Could not resolve all analytics dependencies: {}", dependencyStatusName(status));
            return;
        }
        self->LogGameEvent(AnalyticsSdk::appOpenEvent);
        self->FetchDataAsync();
    });
}

void AnalyticsManager::FetchDataAsync() {
    Log::info("Fetching data...");
    remote_->fetch(0, [self = Ref<AnalyticsManager>(this)](FetchTaskResult result) {
        if (self) self->onFetched(result);
    });
}

// The result passed in is just logged. What happens next depends on the status in remote_->info(),
// which also carries the reason for a failure and the end of throttling.
void AnalyticsManager::onFetched(FetchTaskResult result) {
    if (result == FetchTaskResult::Cancelled)
        Log::info("Fetch canceled.");
    else if (result == FetchTaskResult::Failed)
        Log::info("Fetch encountered an error.");
    else
        Log::info("Fetch completed successfully!");
    FetchInfo info = remote_->info();
    switch (info.status) {
    case LastFetchStatus::Success:
        // Activation comes before the read, because ReadRemoteSettings() takes its values from
        // this same object.
        remote_->activate();
        ReadRemoteSettings();
        break;
    case LastFetchStatus::Failure:
        if (info.reason == FetchFailureReason::Throttled) {
            std::time_t end = std::chrono::system_clock::to_time_t(info.throttledEndTime);
            // ctime() returns text such as "Thu Jan  1 00:00:00 1970" plus a line break; the first
            // 24 characters leave the break out.
            Log::info("Fetch throttled until {}", std::string(std::ctime(&end)).substr(0, 24));
        } else {
            Log::info("Fetch failed for unknown reason");
        }
        break;
    case LastFetchStatus::Pending:
        Log::info("Latest Fetch call still pending.");
        break;
    case LastFetchStatus::NoFetchYet:
        break;
    }
}

// Values are judged one by one, so a refused or absent setting doesn't hold back the others.
void AnalyticsManager::ReadRemoteSettings() {
    const RemoteConfig& remote = *remote_;
    if (auto rate = readNumber(remote, "game_rate_dialog", 0, 1000)) setRateType(int(*rate));
    std::array<std::optional<long long>, remoteNumbers.size()> numbers;
    for (std::size_t i = 0; i < remoteNumbers.size(); ++i)
        numbers[i] =
            readNumber(remote, remoteNumbers[i].remoteName, remoteNumbers[i].lo, remoteNumbers[i].hi);
    std::optional<std::string> clickUrl = readAddress(remote, "crosspromotion_url_game", &Http::isWebUrl);
    std::optional<std::string> imageUrl = readAddress(remote, "image_url_game", &Http::isServiceUrl);

    // The promotion is set up again on each successful read, even when no address came, in which
    // case the one it already has is passed back. The data is set before LoadImage() so that the
    // image is requested with the new address.
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get(); bridge && bridge->promo) {
        PromotionManager& promo = *bridge->promo;
        // A canvas 1080 wide gives sides of 162.
        float side = Window::canvasSize.x * 0.15f; // square: both sides from the width
        promo.SetData(clickUrl.value_or(promo.CrossPromotionUrl), imageUrl.value_or(promo.ImageUrl),
                      {side, side});
        promo.LoadImage();
        promo.SetPosition(CrossPromotionPosition::BottomLeft);
    }

    if (numbers[0]) {
        PelmoraBridge::setTimeShowAds(float(*numbers[0]));
        MediationBridge::setTimeShowAds(float(*numbers[0]));
    }
    // Two of these keys hold the intervals of the ad countdowns, which take them up when they
    // start or reset, so a running countdown keeps its old length.
    for (std::size_t i = 1; i < remoteNumbers.size(); ++i)
        if (numbers[i]) Prefs::setFloat(remoteNumbers[i].storedKey, float(*numbers[i]));
}

// Events logged before awake() has created the SDK are dropped.
void AnalyticsManager::LogGameEvent(std::string_view eventName, const OrderedJson& parameters) {
    if (sdk_) sdk_->logEvent(eventName, parameters);
}

// A remote value is returned as it was sent, without the checks of ReadRemoteSettings(). The
// stored numbers are floats and are rounded to whole text, so 30.0 gives "30", and an unknown name
// gives an empty string.
std::string AnalyticsManager::GetConfigData(std::string_view cfgName) const {
    if (remote_)
        if (std::optional<Json> value = remote_->value(cfgName)) return asText(*value);
    if (cfgName == "game_rate_dialog") return std::to_string(RateType());
    for (const RemoteNumber& s : remoteNumbers)
        if (s.remoteName == cfgName)
            return fmt::format("{}", std::llround(Prefs::getFloat(s.storedKey, s.defaultValue)));
    if (cfgName == "crosspromotion_url_game") return Prefs::getString(PromotionManager::clickUrlKey);
    if (cfgName == "image_url_game") return Prefs::getString(PromotionManager::imageUrlKey);
    return "";
}

// Failures are split in two so that a throttled fetch can be told from other failures; before
// awake() the answer is "none".
std::string AnalyticsManager::lastFetchText() const {
    if (!remote_) return "none";
    switch (remote_->info().status) {
    case LastFetchStatus::NoFetchYet:
        return "none";
    case LastFetchStatus::Success:
        return "success";
    case LastFetchStatus::Pending:
        return "pending";
    case LastFetchStatus::Failure:
        return remote_->info().reason == FetchFailureReason::Throttled ? "throttled" : "failure";
    }
    return "none";
}

} // namespace sd
