#include "engine/platform/PrefsFiles.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace sd::prefs_files {
namespace {

// Removes a database file with its write-ahead log and shared-memory index.
void removeDatabase(const std::filesystem::path& path) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path.string() + suffix, error);
}

// "file:" URIs give '%', '?' and '#' a meaning of their own, so a path with them is escaped.
std::string fileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri;
}

struct Scan {
    int copied = 0;
    bool complete = true;
    std::string lastKey;
};

// Copies rows in the statement's order until it ends or meets a read error.
void copyScan(sqlite3* from, sqlite3_stmt* insert, const char* sql, const std::string* bound, Scan& scan) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(from, sql, -1, &select, nullptr) != SQLITE_OK) {
        scan.complete = false;
        return;
    }
    if (bound) sqlite3_bind_text(select, 1, bound->c_str(), int(bound->size()), SQLITE_TRANSIENT);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key) continue;
        scan.lastKey.assign(key, std::size_t(sqlite3_column_bytes(select, 0)));
        sqlite3_bind_text(insert, 1, scan.lastKey.c_str(), int(scan.lastKey.size()), SQLITE_TRANSIENT);
        sqlite3_bind_value(insert, 2, sqlite3_column_value(select, 1));
        if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(sqlite3_db_handle(insert)) > 0)
            ++scan.copied;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    if (step != SQLITE_DONE) scan.complete = false;
    sqlite3_finalize(select);
}

// Copies the rows of `from` that read through the insert statement `sql` on `to`; rows it ignores are
// not counted.
CopyResult copyRowsWith(sqlite3* from, sqlite3* to, const char* sql) {
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(to, sql, -1, &insert, nullptr) != SQLITE_OK) return {0, false};
    Scan up;
    copyScan(from, insert, "SELECT key, value FROM prefs ORDER BY key", nullptr, up);
    CopyResult result{up.copied, up.complete};
    if (!up.complete) {
        Scan down;
        if (up.copied > 0)
            copyScan(from, insert, "SELECT key, value FROM prefs WHERE key > ?1 ORDER BY key DESC",
                     &up.lastKey, down);
        else
            copyScan(from, insert, "SELECT key, value FROM prefs ORDER BY key DESC", nullptr, down);
        result.copied += down.copied;
    }
    sqlite3_finalize(insert);
    return result;
}

std::uint32_t readBigEndian(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The first page of an empty store with the prefs tree rooted at page 2, for pages of `pageSize` bytes.
std::vector<std::uint8_t> emptyStoreImage(std::uint32_t pageSize) {
    sqlite3* db = nullptr;
    std::vector<std::uint8_t> image;
    std::string pragma = "PRAGMA page_size = " + std::to_string(pageSize);
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && createSchema(db)) {
        sqlite3_int64 size = 0;
        if (unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0)) {
            if (size == 2 * sqlite3_int64(pageSize)) image.assign(bytes, bytes + pageSize);
            sqlite3_free(bytes);
        }
    }
    sqlite3_close(db);
    return image;
}

// Rows found in the leaf pages of the file, whatever became of the pages that led to them: each leaf is
// made the root of a database of its own (the file's other pages kept, for values that overflow) and
// read like a store. Pages of the tree freed earlier may still hold old rows, so a key found with two
// different values is left out. Returns the number of rows added to `to` (keys it has are kept).
int copyLeafPages(const std::filesystem::path& source, sqlite3* to) {
    auto file = readFileBytes(source);
    if (!file || file->size() < 100) return 0;
    std::uint32_t pageSize = readBigEndian(file->data() + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) pageSize = 4096;
    std::size_t pages = file->size() / pageSize;
    std::vector<std::uint8_t> first = emptyStoreImage(pageSize);
    if (pages < 2 || first.empty()) return 0;

    std::vector<std::uint8_t> image(*file);
    image.resize(pages * pageSize);
    std::copy(first.begin(), first.end(), image.begin());
    for (int i = 0; i < 4; ++i) // the database size in pages, so overflow pages stay in reach
        image[28 + i] = std::uint8_t(pages >> (24 - 8 * i));

    // A table without row ids is stored as an index tree, whose inner pages hold rows too.
    constexpr std::uint8_t innerOfIndexTree = 0x02, leafOfIndexTree = 0x0A;
    if (sqlite3_exec(to, "CREATE TEMP TABLE found (key, value)", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 0;
    for (std::size_t page = 1; page < pages; ++page) {
        const std::uint8_t* leaf = file->data() + page * pageSize;
        if (leaf[0] != leafOfIndexTree && leaf[0] != innerOfIndexTree) continue;
        std::copy(leaf, leaf + pageSize, image.begin() + pageSize);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_deserialize(db, "main", image.data(), sqlite3_int64(image.size()),
                                sqlite3_int64(image.size()), SQLITE_DESERIALIZE_READONLY) == SQLITE_OK)
            copyRowsWith(db, to, "INSERT INTO temp.found (key, value) VALUES (?1, ?2)");
        sqlite3_close(db);
    }
    int added = 0;
    if (sqlite3_exec(to,
                     "INSERT OR IGNORE INTO prefs (key, value) SELECT key, value FROM temp.found "
                     "GROUP BY key HAVING COUNT(DISTINCT value) = 1",
                     nullptr, nullptr, nullptr) == SQLITE_OK)
        added = sqlite3_changes(to);
    sqlite3_exec(to, "DROP TABLE temp.found", nullptr, nullptr, nullptr);
    return added;
}

} // namespace

bool createSchema(sqlite3* db) {
    // The value column has no declared type, so SQLite keeps each value's own type (integer, real, text).
    return sqlite3_exec(
               db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr) == SQLITE_OK;
}

CopyResult copyRows(sqlite3* from, sqlite3* to) {
    return copyRowsWith(from, to, "INSERT OR IGNORE INTO prefs (key, value) VALUES (?1, ?2)");
}

sqlite3* openForReading(const std::filesystem::path& path, bool ignoringLocks) {
    sqlite3* db = nullptr;
    int result = ignoringLocks ? sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &db,
                                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                               : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

CopyResult writeSalvagedCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    removeDatabase(target);
    sqlite3* to = nullptr;
    bool written = sqlite3_open_v2(target.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr) == SQLITE_OK &&
                   createSchema(to) && sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    CopyResult result{0, false};
    // The newest values first (through the write-ahead log), then what only the main file still holds,
    // then what only the leaf pages do; a key found earlier is kept.
    for (bool ignoringLocks : {false, true}) {
        if (!written || result.complete) break;
        if (sqlite3* from = openForReading(source, ignoringLocks)) {
            CopyResult copy = copyRows(from, to);
            result.copied += copy.copied;
            result.complete = copy.complete;
            sqlite3_close(from);
        }
    }
    if (written && !result.complete) result.copied += copyLeafPages(source, to);
    written = written && sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!written && to) Log::warn("Prefs: cannot write {}: {}", target.string(), sqlite3_errmsg(to));
    sqlite3_close(to);
    if (!written) {
        removeDatabase(target);
        return {-1, false};
    }
    return result;
}

bool writeBackup(sqlite3* db, const std::filesystem::path& target) {
    std::filesystem::path temporary = target.string() + ".new";
    removeDatabase(temporary);
    sqlite3* copy = nullptr;
    bool written = false;
    if (sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main")) {
            written = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            written = sqlite3_backup_finish(backup) == SQLITE_OK && written;
        }
    }
    if (!written) Log::warn("Prefs: cannot keep a backup in {}: {}", target.string(), sqlite3_errmsg(copy));
    sqlite3_close(copy);
    std::error_code error;
    if (written) {
        // A log left beside an older copy would be replayed into this one.
        std::filesystem::remove(target.string() + "-wal", error);
        std::filesystem::remove(target.string() + "-shm", error);
        std::filesystem::rename(temporary, target, error);
    }
    if (error) Log::warn("Prefs: cannot keep a backup in {}: {}", target.string(), error.message());
    removeDatabase(temporary);
    return written && !error;
}

} // namespace sd::prefs_files
