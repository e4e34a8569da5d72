#pragma once

#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/EventTable.h"

namespace sd {

// The attribution SDK's local stand-in: revenue reports become rows of the table "attribution" in an SQLite
// database. Attribution succeeds (code 0) for an application key of 16 hexadecimal characters; reports made
// before a successful init are dropped with a log line, as the real SDK drops them.
class LocalAttribution : public AttributionSdk {
public:
    explicit LocalAttribution(const std::filesystem::path& database) : reports_(database, "attribution") {}

    void preInit(const std::string& appKey) override { appKey_ = appKey; }
    void init(bool gdprArea, std::function<void(int code)> attributed) override;
    void reportAdRevenue(const AdRevenueReport& report) override;

    static bool isValidKey(const std::string& appKey);

private:
    EventTable reports_;
    std::string appKey_;
    bool started_ = false;
    bool gdprArea_ = false;
};

} // namespace sd
