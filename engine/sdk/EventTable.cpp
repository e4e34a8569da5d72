/*
 * Appends timestamped records to one SQLite table, which the constructor creates if needed. A null
 * db_ marks a database that could not be used: insert() then returns at once, so callers need no
 * check of their own.
 */
#include "engine/sdk/EventTable.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

#include <chrono>
#include <fmt/format.h>
#include <sqlite3.h>

namespace sd {

EventTable::EventTable(const std::filesystem::path& database, std::string table) : table_(std::move(table)) {
    std::string create =
        fmt::format("CREATE TABLE IF NOT EXISTS {} (id INTEGER PRIMARY KEY, time INTEGER NOT "
                    "NULL, name TEXT NOT NULL, parameters TEXT NOT NULL)",
                    table_);
    // A failed open can still leave a handle, which supplies the error text and must be closed.
    // Closing a null handle does nothing, so the destructor needs no check either.
    if (sqlite3_open(database.string().c_str(), &db_) != SQLITE_OK ||
        sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::warn("{}: cannot use {} ({}); records are only logged", table_, database.string(),
                  db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

EventTable::~EventTable() { sqlite3_close(db_); }

void EventTable::insert(std::string_view name, std::string_view parametersJson) {
    if (!db_) return;
    sqlite3_stmt* insert = nullptr;
    auto now = std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
    // A table name cannot be a bound parameter, so it goes into the text and must be a valid SQL
    // identifier; the values are bound.
    std::string sql = fmt::format("INSERT INTO {} (time, name, parameters) VALUES (?, ?, ?)", table_);
    // The chain stops at the first failing step, and sqlite3_errmsg then describes that step, so
    // it is read before the finalize. Lengths are passed because a string_view need not end in a
    // zero.
    bool ok = sqlite3_prepare_v2(db_, sql.c_str(), -1, &insert, nullptr) == SQLITE_OK &&
              sqlite3_bind_int64(insert, 1, now) == SQLITE_OK &&
              sqlite3_bind_text(insert, 2, name.data(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_bind_text(insert, 3, parametersJson.data(), int(parametersJson.size()),
                                SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_step(insert) == SQLITE_DONE;
    if (!ok) Log::warn("{}: {} not stored: {}", table_, name, sqlite3_errmsg(db_));
    sqlite3_finalize(insert);
}

} // namespace sd
