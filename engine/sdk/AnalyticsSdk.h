#pragma once

#include "engine/platform/Json.h"

#include <functional>
#include <string_view>

namespace sd {

// Whether the analytics SDK can run on this device.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
std::string_view dependencyStatusName(DependencyStatus status);

// An analytics SDK: named events with parameters. Main thread.
class AnalyticsSdk {
public:
    // The predefined application-open event.
    static constexpr const char* appOpenEvent = "app_open";

    virtual ~AnalyticsSdk() = default;
    // Checks (and where it can, repairs) what the SDK needs; the status arrives on the main thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // `parameters` is a JSON object of names to numbers or texts, kept in their order (empty for none).
    virtual void logEvent(std::string_view name, const OrderedJson& parameters) = 0;
};

inline std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

} // namespace sd
