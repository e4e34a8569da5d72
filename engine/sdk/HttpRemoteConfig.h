#pragma once

#include "engine/platform/Http.h"
#include "engine/sdk/RemoteConfig.h"

#include <map>
#include <memory>

namespace sd {

// Where the remote settings come from, from content/sdk/remote.json.
struct RemoteConfigSettings {
    /// The service's address; empty: nothing is fetched. https, or in a development build
    /// http://127.0.0.1 (tests); any other address is refused.
    std::string address;
    double timeoutSeconds = 10;       ///< The whole fetch.
    double connectTimeoutSeconds = 5; ///< Reaching the server.
    std::size_t maxBytes = 64 * 1024; ///< A larger answer is refused.

    // Missing or wrong values keep their defaults, with a log line.
    static RemoteConfigSettings load();
    static RemoteConfigSettings fromJson(const std::string& text);
};

// The remote-configuration service over HTTP: a GET of the address answers a JSON object of names to texts,
// numbers or booleans. Values of other kinds are skipped with a log line; an answer that is not such an
// object, too large, too slow, redirected to anything but https, or with a status other than 2xx is a failed
// fetch and leaves the values in force alone. A 429 answer throttles fetches for an hour.
class HttpRemoteConfig : public RemoteConfig {
public:
    explicit HttpRemoteConfig(RemoteConfigSettings settings);
    ~HttpRemoteConfig() override;

    void fetch(double cacheSeconds, std::function<void(FetchTaskResult)> done) override;
    FetchInfo info() const override { return info_; }
    void activate() override;
    std::optional<Json> value(std::string_view key) const override;

    const RemoteConfigSettings& settings() const { return settings_; }

private:
    void finish(const Http::Response& response, std::function<void(FetchTaskResult)> done);
    void fail(FetchFailureReason reason, FetchTaskResult result, std::function<void(FetchTaskResult)> done);

    RemoteConfigSettings settings_;
    FetchInfo info_;
    std::map<std::string, Json, std::less<>> fetched_, active_;
    std::optional<double> lastSuccess_; // engine-clock seconds
    std::shared_ptr<HttpRemoteConfig*> alive_;
    std::unique_ptr<Http> http_; // last: its worker stops before the rest goes
};

} // namespace sd
