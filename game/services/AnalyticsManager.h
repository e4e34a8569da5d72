#pragma once

#include "engine/scene/Component.h"
#include "engine/sdk/AnalyticsSdk.h"

#include <memory>
#include <string>
#include <string_view>

namespace sd {

// The analytics SDK and the remote settings behind the facade's LogEvent and GetConfig.
class AnalyticsManager : public Component {
public:
    // The rate dialog's variant, stored under "RateType".
    static int RateType();
    static void setRateType(int type);

    void LogGameEvent(std::string_view eventName);
    // The remote setting as text: until remote settings are fetched, the stored value it is written to (or
    // that value's default); "" for a name the service does not hold.
    std::string GetConfigData(std::string_view cfgName) const;

    void awake() override;

private:
    std::unique_ptr<AnalyticsSdk> sdk_;
};

} // namespace sd
