#pragma once

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/EventTable.h"

namespace sd {

// The analytics SDK's local stand-in: every event becomes a row of the table "events" in an SQLite
// database, and a debug log line.
class LocalAnalytics : public AnalyticsSdk {
public:
    explicit LocalAnalytics(const std::filesystem::path& database) : events_(database, "events") {}

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void logEvent(std::string_view name, const OrderedJson& parameters) override;

private:
    EventTable events_;
};

} // namespace sd
