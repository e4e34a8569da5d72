/*
 * Fetches settings as a JSON object over HTTP and serves them by name in two stages. fetch()
 * answers from the cache time, the throttle or the settings when it can, and otherwise sends a
 * request whose response goes to finish(). A good answer fills fetched_, but value() reads
 * active_, which changes only when activate() copies the fetched set over. Failures pass through
 * fail(), which records the reason in info_ and leaves both sets alone.
 */
#include "engine/sdk/HttpRemoteConfig.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace sd {
namespace {

constexpr const char* remoteSettingsFile = "sdk/remote.json";
constexpr auto throttleTime = std::chrono::hours(1);

double readSeconds(const Json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
        Log::warn("remote settings: \"{}\" is not a number; using {}", key, fallback);
        return fallback;
    }
    // Limits what the file says, not the fallback: a timeout of 0 becomes 0.1 s and 600 becomes
    // 120 s.
    return std::clamp(j[key].get<double>(), 0.1, 120.0);
}

} // namespace

RemoteConfigSettings RemoteConfigSettings::load() {
    auto text = readFileText(contentPath(remoteSettingsFile));
    if (!text) {
        Log::warn("remote settings: cannot read {}; nothing is fetched", remoteSettingsFile);
        return {};
    }
    return fromJson(*text);
}

// Starts from the defaults and overrides what is usable. An unusable address stays empty, which
// makes fetch() fail without sending a request.
RemoteConfigSettings RemoteConfigSettings::fromJson(const std::string& text) {
    RemoteConfigSettings s;
    auto json = parseJson(text);
    if (!json || !json->is_object()) {
        Log::warn("remote settings: {} is not a JSON object; nothing is fetched", remoteSettingsFile);
        return s;
    }
    const Json& j = *json;
    if (j.contains("address")) {
        if (j["address"].is_string())
            s.address = j["address"].get<std::string>();
        else
            Log::warn("remote settings: \"address\" is not a text; nothing is fetched");
    }
    s.timeoutSeconds = readSeconds(j, "timeout", s.timeoutSeconds);
    s.connectTimeoutSeconds = readSeconds(j, "connectTimeout", s.connectTimeoutSeconds);
    // A negative or fractional size is ignored and the default stays; a usable one is held between
    // 1 KiB and 1 MiB, so 10 becomes 1024.
    if (j.contains("maxBytes") && j["maxBytes"].is_number_unsigned())
        s.maxBytes = std::clamp<std::size_t>(j["maxBytes"].get<std::size_t>(), 1024, 1024 * 1024);
    return s;
}

HttpRemoteConfig::HttpRemoteConfig(RemoteConfigSettings settings)
    : settings_(std::move(settings)), alive_(std::make_shared<HttpRemoteConfig*>(this)),
      http_(std::make_unique<Http>(Engine::instance().mainThread())) {}

// The explicit reset ends http_ while the other members, alive_ included, still exist, so a
// callback run during it still finds a whole object.
HttpRemoteConfig::~HttpRemoteConfig() { http_.reset(); }

// Records the failure at once but posts done, so a caller of fetch() is not called back from
// inside its own call. lastSuccess_ stays, so an earlier success still counts for the cache time.
void HttpRemoteConfig::fail(FetchFailureReason reason, FetchTaskResult result,
                            std::function<void(FetchTaskResult)> done) {
    info_.status = LastFetchStatus::Failure;
    info_.reason = reason;
    Engine::instance().mainThread().post([done = std::move(done), result] {
        if (done) done(result);
    });
}

void HttpRemoteConfig::fetch(double cacheSeconds, std::function<void(FetchTaskResult)> done) {
    // With a cacheSeconds of 3600, a success at second 100 answers a fetch at second 3000 (2900 <
    // 3600) without a request. With 0 the test cannot pass and the fetch goes on.
    if (lastSuccess_ && Clock::realSeconds() - *lastSuccess_ < cacheSeconds) {
        Engine::instance().mainThread().post([done = std::move(done)] {
            if (done) done(FetchTaskResult::Completed);
        });
        return;
    }
    // Failing with Throttled again keeps the reason this test depends on, so requests stay blocked
    // until the end time passes.
    if (info_.reason == FetchFailureReason::Throttled && Clock::now() < info_.throttledEndTime)
        return fail(FetchFailureReason::Throttled, FetchTaskResult::Failed, std::move(done));
    if (settings_.address.empty()) {
        Log::info("remote settings: no service address is set; nothing is fetched");
        return fail(FetchFailureReason::Error, FetchTaskResult::Failed, std::move(done));
    }
    if (!Http::isServiceUrl(settings_.address)) {
        Log::warn("remote settings: refusing \"{}\": the service must be an https address",
                  settings_.address);
        return fail(FetchFailureReason::Error, FetchTaskResult::Failed, std::move(done));
    }
    info_.status = LastFetchStatus::Pending;
    Http::Options options{.timeoutSeconds = settings_.timeoutSeconds,
                          .connectTimeoutSeconds = settings_.connectTimeoutSeconds,
                          .httpsRedirectsOnly = true,
                          .maxBytes = settings_.maxBytes};
    http_->get(
        settings_.address, options,
        [weak = std::weak_ptr(alive_), done = std::move(done)](const Http::Response& response) mutable {
            // If the object has gone, the response is dropped and done is not called.
            if (auto self = weak.lock()) (*self)->finish(response, std::move(done));
        });
}

void HttpRemoteConfig::finish(const Http::Response& response, std::function<void(FetchTaskResult)> done) {
    // Tested before the status and the body, so a cancelled fetch is reported as Cancelled and
    // logs no warning.
    if (response.error == "cancelled")
        return fail(FetchFailureReason::Error, FetchTaskResult::Cancelled, std::move(done));
    if (response.status == 429) {
        // Set before fail() records the reason: fetch() needs both to hold back requests.
        info_.throttledEndTime = Clock::now() + throttleTime;
        return fail(FetchFailureReason::Throttled, FetchTaskResult::Failed, std::move(done));
    }
    auto json = response.ok() ? parseJson(response.body) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::warn("remote settings: {}",
                  !response.ok()
                      ? (response.error.empty() ? "the service answered " + std::to_string(response.status)
                                                : response.error)
                      : std::string("the answer is not a JSON object"));
        return fail(FetchFailureReason::Error, FetchTaskResult::Failed, std::move(done));
    }
    // The new answer replaces the whole fetched set, so a name the service no longer sends
    // disappears at the next activate().
    fetched_.clear();
    for (auto& [key, value] : json->items()) {
        if (value.is_string() || value.is_number() || value.is_boolean())
            fetched_.emplace(key, value);
        else
            Log::warn("remote settings: \"{}\" is neither a text, a number nor a boolean; skipped", key);
    }
    // Also clears the throttle's reason and end time.
    info_ = {LastFetchStatus::Success, FetchFailureReason::None, {}};
    lastSuccess_ = Clock::realSeconds();
    if (done) done(FetchTaskResult::Completed);
}

// Copies rather than moves, so a second call without a new fetch keeps the same values. Before the
// first success it leaves the active set empty.
void HttpRemoteConfig::activate() { active_ = fetched_; }

std::optional<Json> HttpRemoteConfig::value(std::string_view key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

} // namespace sd
