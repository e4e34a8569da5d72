#pragma once

#include "engine/platform/Json.h"

#include <string_view>

namespace sd {

// An analytics SDK: named events with parameters. Main thread.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // `parameters` is a JSON object of names to numbers or texts (empty for none).
    virtual void logEvent(std::string_view name, const Json& parameters) = 0;
};

} // namespace sd
