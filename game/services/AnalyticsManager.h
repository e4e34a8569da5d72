#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/RemoteConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace sd {

// The analytics SDK and the remote settings behind the facade's LogEvent and GetConfig. When first active it
// checks the analytics SDK, logs the application-open event and fetches the remote settings once; a
// successful fetch overwrites the stored service settings, each value checked first (a value of the wrong
// kind or out of range is skipped with a log line and the stored one stays).
class AnalyticsManager : public Component {
public:
    /// Least seconds a fetched pacing interval may set: shorter ones would let ads show back to back.
    static constexpr long long minInterval = 10;
    static constexpr long long maxInterval = 3600;

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    // The rate dialog's variant, stored under "RateType".
    static int RateType();
    static void setRateType(int type);

    void LogGameEvent(std::string_view eventName, const OrderedJson& parameters = OrderedJson::object());
    // The remote setting in force as text; before any successful fetch, the stored value it is written to
    // (or that value's default); "" for a name the service does not hold.
    std::string GetConfigData(std::string_view cfgName) const;

    // Tests and the dump: the remote service and what the last fetch did.
    RemoteConfig* remote() const { return remote_.get(); }
    std::string lastFetchText() const;
    // Reads the values in force into the stored settings, in the documented order.
    void ReadRemoteSettings();

    void awake() override;
    void start() override;

private:
    void FetchDataAsync();
    void onFetched(FetchTaskResult result);

    std::unique_ptr<AnalyticsSdk> sdk_;
    std::unique_ptr<RemoteConfig> remote_;
};

} // namespace sd
