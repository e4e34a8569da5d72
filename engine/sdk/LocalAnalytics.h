#pragma once

#include "engine/sdk/AnalyticsSdk.h"

#include <filesystem>

struct sqlite3;

namespace sd {

// The analytics SDK's local stand-in: every event becomes a row of the table "events" (id, time as Unix
// seconds, name, parameters as JSON text) in an SQLite database, and a debug log line. When the database
// cannot be opened, events are only logged.
class LocalAnalytics : public AnalyticsSdk {
public:
    explicit LocalAnalytics(const std::filesystem::path& database);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void logEvent(std::string_view name, const Json& parameters) override;

private:
    sqlite3* db_ = nullptr;
};

} // namespace sd
