#pragma once

// Whole-database work behind Prefs::open: copying what still reads out of a damaged or unreachable
// preference database, and keeping a last-good copy beside it. Called with the store's lock held.

#include <filesystem>
#include <string>

struct sqlite3;

namespace sd::prefs_files {

// Creates the prefs table when missing. False on an SQLite error (left in the connection's message).
bool createSchema(sqlite3* db);

// The rows of `from` that still read, copied into `to` (which has the schema). A damaged page ends a
// scan, so the rows are read once from the first key up and once from the last key down: a bad page
// costs the rows it held, not everything after it. Returns how many rows were copied.
struct CopyResult {
    int copied = 0;
    bool complete = true; ///< No read error was met.
};
CopyResult copyRows(sqlite3* from, sqlite3* to);

// Opens the database file read-only. `ignoringLocks` reads the main file as it lies on disk, without its
// write-ahead log and without waiting for other connections (for a store another process holds).
sqlite3* openForReading(const std::filesystem::path& path, bool ignoringLocks);

// Writes a fresh database at `target` holding every row of `source` that reads. Nothing is left at
// `target` when the copy fails. Returns the copy's counts; `copied` is -1 when no copy was written.
CopyResult writeSalvagedCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies the open database to `target` whole (SQLite's online backup), through a temporary sibling so
// that `target` always holds a complete copy. False with a log line on failure.
bool writeBackup(sqlite3* db, const std::filesystem::path& target);

} // namespace sd::prefs_files
