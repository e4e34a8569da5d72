#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace sd {

// One SQLite table of timestamped named records (id, time as Unix seconds of the engine clock, name,
// parameters as JSON text): what the analytics and attribution stand-ins keep. When the database cannot be
// opened, records are dropped with one log line.
class EventTable {
public:
    EventTable(const std::filesystem::path& database, std::string table);
    ~EventTable();
    EventTable(const EventTable&) = delete;
    EventTable& operator=(const EventTable&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    void insert(std::string_view name, std::string_view parametersJson);

private:
    sqlite3* db_ = nullptr;
    std::string table_;
};

} // namespace sd
