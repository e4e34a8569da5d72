/*
 * Writes each analytics event to the log and, while a database is open, inserts it as one row. The
 * constructor opens the file and creates the table; a null db_ afterwards means log only.
 */
#include "engine/sdk/LocalAnalytics.h"

#include "engine/platform/Log.h"

#include <chrono>
#include <sqlite3.h>

namespace sd {

LocalAnalytics::LocalAnalytics(const std::filesystem::path& database) {
    const char* create = "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, "
                         "name TEXT NOT NULL, parameters TEXT NOT NULL)";
    if (sqlite3_open(database.string().c_str(), &db_) != SQLITE_OK ||
        sqlite3_exec(db_, create, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::warn("analytics: cannot use {} ({}); events are only logged", database.string(),
                  db_ ? sqlite3_errmsg(db_) : "out of memory");
        // sqlite3_open can hand back a connection even when it fails, so it must be closed here
        // too. Closing a null one does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

LocalAnalytics::~LocalAnalytics() { sqlite3_close(db_); }

void LocalAnalytics::logEvent(std::string_view name, const Json& parameters) {
    std::string params = parameters.is_object() ? parameters.dump() : "{}";
    Log::debug("analytics: {} {}", name, params);
    if (!db_) return;
    sqlite3_stmt* insert = nullptr;
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The chain stops at the first step that fails. Values are bound, so their text is never
    // parsed as SQL, and SQLITE_TRANSIENT makes SQLite take its own copy.
    bool ok =
        sqlite3_prepare_v2(db_, "INSERT INTO events (time, name, parameters) VALUES (?, ?, ?)", -1, &insert,
                           nullptr) == SQLITE_OK &&
        sqlite3_bind_int64(insert, 1, now) == SQLITE_OK &&
        sqlite3_bind_text(insert, 2, name.data(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_bind_text(insert, 3, params.data(), int(params.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(insert) == SQLITE_DONE;
    // The message describes the latest call on db_, so it is read before the statement is
    // finalized.
    if (!ok) Log::warn("analytics: event {} not stored: {}", name, sqlite3_errmsg(db_));
    sqlite3_finalize(insert);
}

} // namespace sd
