/*
 * Keeps each value as a row of one prefs table and serves it through statements prepared at open,
 * from a single process-wide store guarded by a recursive lock. Opening ends in one of three
 * states: the file itself, an in-memory copy marked sessionOnly, or no store. Corruption sends the
 * file through salvage and a second openStore; a failure that remains leads to openSessionCopy.
 * The calls that read or write values take the lock, test store.db, borrow a statement through
 * StatementUse and step it. A Transaction holds the same lock from construction to destruction, so
 * it must end on the thread that began it.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsFiles.h"

#include <climits>
#include <ctime>
#include <mutex>
#include <optional>
#include <sqlite3.h>

namespace sd {
namespace {

// Statements are prepared once per open database and reused by every call.
struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;
    bool sessionOnly = false;
    // Live Transaction scopes, counted even with no database open, because every destructor takes
    // one off again.
    int transactionDepth = 0;
    // True from a successful BEGIN until the outermost scope ends. It stays false when BEGIN
    // failed, and closeStore clears it, so the destructor never commits a transaction that is not
    // there.
    bool inTransaction = false;
    bool rollback = false;
};

// Recursive, so a Transaction can hold it across the calls it groups.
std::recursive_mutex storeMutex;
Store store;

// Resets a shared statement when the call that uses it is done.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // A select that stopped on a row keeps its read transaction open until the reset. Callers
    // declare the lock before this object, so the reset still happens under the lock, and after
    // any returned text has been copied out.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so `text` must outlive this
    // object. Clearing the bindings in the destructor drops the pointer before the caller's view
    // can go away.
    void bindText(int index, std::string_view text) {
        // A null pointer would bind SQL NULL, so an empty view still points at a real empty string.
        sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(), int(text.size()),
                          SQLITE_STATIC);
    }
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// Works on a store in any state, even half opened, since finalizing or closing null does nothing.
// The statements go first because sqlite3_close refuses a connection that still has some. Writes
// of a transaction still open are rolled back by the close.
void closeStore() {
    for (sqlite3_stmt* statement :
         {store.set, store.get, store.has, store.remove, store.removeAll, store.all})
        sqlite3_finalize(statement);
    sqlite3_close(store.db);
    int depth = store.transactionDepth; // a transaction scope still open keeps counting
    store = {};
    store.transactionDepth = depth;
}

std::optional<std::string> firstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        if (auto text = sqlite3_column_text(statement, 0)) result = reinterpret_cast<const char*>(text);
    sqlite3_finalize(statement);
    return result;
}

// The byte count is asked for after the text, as SQLite requires, and keeps embedded zero bytes: a
// stored "a\0b" comes back with all 3 bytes.
std::string columnString(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

bool prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

// Needs the prefs table to exist, since preparing resolves its name. The chain stops at the first
// failure; statements prepared by then stay in the store for closeStore to finalize.
bool prepareStatements() {
    return prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &store.set) &&
           prepare("SELECT value FROM prefs WHERE key = ?1", &store.get) &&
           prepare("SELECT 1 FROM prefs WHERE key = ?1", &store.has) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &store.remove) &&
           prepare("DELETE FROM prefs", &store.removeAll) &&
           prepare("SELECT key, value FROM prefs ORDER BY key", &store.all);
}

// Why a database could not be opened: SQLite's result code and its message.
struct OpenFailure {
    int code = SQLITE_ERROR;
    std::string message;

    // Extended codes carry the primary code in their low byte, so the mask matches the whole
    // family: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
    bool corrupt() const { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
    bool busy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }
};

// Opens the database and checks it end to end; on failure returns why and leaves the store closed.
std::optional<OpenFailure> openStore(const std::filesystem::path& path, std::chrono::milliseconds busyWait) {
    auto failure = [](int code, std::string message) {
        closeStore();
        return std::optional<OpenFailure>(OpenFailure{code, std::move(message)});
    };
    // Code and message are copied into the arguments before `failure` runs closeStore, which frees
    // the connection they are read from.
    auto lastError = [&] { return failure(sqlite3_extended_errcode(store.db), sqlite3_errmsg(store.db)); };
    if (sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return store.db ? lastError() : failure(SQLITE_NOMEM, "out of memory");
    // Another process finishing a write holds the lock briefly; wait for it instead of failing.
    sqlite3_busy_timeout(store.db, int(busyWait.count()));
    auto journal = firstText(store.db, "PRAGMA journal_mode = WAL");
    if (!journal ||
        sqlite3_exec(store.db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        !prefs_files::createSchema(store.db))
        return lastError();
    if (journal != "wal")
        Log::warn("Prefs: {} cannot use a write-ahead log, using {}", path.string(), *journal);
    auto check = firstText(store.db, "PRAGMA quick_check");
    if (!check) return lastError();
    // A finding of the check arrives as an ordinary row, not as an SQLite error, so the corrupt
    // code is set by hand. It is what makes open try salvage.
    if (check != "ok") return failure(SQLITE_CORRUPT, *check);
    if (!prepareStatements()) return lastError();
    return std::nullopt;
}

// An in-memory store holding what could be read of `path` (nothing when it cannot be read at all).
int openSessionCopy(const std::filesystem::path& path) {
    closeStore();
    if (sqlite3_open_v2(":memory:", &store.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !prefs_files::createSchema(store.db) || !prepareStatements()) {
        closeStore();
        return -1;
    }
    store.sessionOnly = true;
    std::error_code error;
    // An empty path does not exist either, so it ends here with an empty store and 0 copied
    // values.
    if (!std::filesystem::exists(path, error)) return 0;
    int copied = 0;
    // The normal read sees the newest values; when the file is held, its main file still reads as it is.
    for (bool ignoringLocks : {false, true}) {
        sqlite3* source = prefs_files::openForReading(path, ignoringLocks);
        if (!source) continue;
        // No second wait: openStore has already spent the caller's busyWait on this file.
        sqlite3_busy_timeout(source, 0);
        copied = prefs_files::copyRows(source, store.db).copied;
        sqlite3_close(source);
        if (copied > 0) break;
    }
    return copied;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Keeps the damaged file (and its write-ahead log) for inspection instead of deleting the player's data.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    std::string base = path.string() + ".corrupt-" + timestamp();
    std::filesystem::path target = base;
    std::error_code error;
    // Two files moved aside within the same second get different names: the second ends in "-1",
    // the next in "-2". Without this the rename would replace the earlier one.
    for (int n = 1; std::filesystem::exists(target, error); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(path, target, error);
    if (error) {
        Log::error("Prefs: cannot move {} aside: {}", path.string(), error.message());
        return std::nullopt;
    }
    // The log follows under the name SQLite expects beside the moved file. Left behind, it would
    // sit next to the new database made at `path`.
    std::filesystem::path wal = path.string() + "-wal";
    if (std::filesystem::exists(wal, error)) std::filesystem::rename(wal, target.string() + "-wal", error);
    // The shared-memory index holds no data of its own; SQLite rebuilds it from the log.
    std::filesystem::remove(path.string() + "-shm", error);
    return target;
}

std::filesystem::path backupPath(const std::filesystem::path& path) { return path.string() + ".backup"; }

// Replaces a corrupt database by what still reads of it, else by the last-good copy, else by nothing.
// The damaged file stays beside it. False when the damaged file could not be moved.
bool salvage(const std::filesystem::path& path, const OpenFailure& failure) {
    std::filesystem::path salvaged = path.string() + ".salvage";
    // The copy is written before the damaged file moves, because it reads from `path`. A count of
    // 0 means nothing was readable and -1 that the copy could not be written; both lead to the
    // backup.
    prefs_files::CopyResult rows = prefs_files::writeSalvagedCopy(path, salvaged);
    const char* source = "the damaged file";
    if (rows.copied <= 0 && std::filesystem::exists(backupPath(path))) {
        rows = prefs_files::writeSalvagedCopy(backupPath(path), salvaged);
        source = "the last backup";
    }
    auto aside = moveAside(path);
    std::error_code error;
    // The damaged file is still in place, so the copy is dropped rather than put over it, and open
    // falls back to a session copy.
    if (!aside) {
        std::filesystem::remove(salvaged, error);
        return false;
    }
    if (rows.copied > 0) {
        std::filesystem::rename(salvaged, path, error);
        Log::warn("Prefs: {} is damaged ({}); kept it as {} and restored {} values from {}", path.string(),
                  failure.message, aside->string(), rows.copied, source);
    } else {
        // Nothing is left at `path` now, so the openStore that follows creates an empty database
        // there.
        std::filesystem::remove(salvaged, error);
        Log::warn(
            "Prefs: {} is damaged ({}) and nothing of it reads; kept it as {} and started a fresh store",
            path.string(), failure.message, aside->string());
    }
    return true;
}

// A failed write is only logged: the setters and deletes return nothing, so callers do not learn
// of it.
void runWrite(StatementUse& use, std::string_view key) {
    if (sqlite3_step(*use) != SQLITE_DONE)
        Log::error("Prefs: cannot write \"{}\": {}", key, sqlite3_errmsg(store.db));
}

// Steps the get statement for `key`; true when a row holding a value of `type` was found.
bool findValue(StatementUse& use, std::string_view key, int type) {
    use.bindText(1, key);
    int result = sqlite3_step(*use);
    // A value of another type counts as not found, without a log line: after setInt("a", 3),
    // getFloat("a") gives its default.
    if (result == SQLITE_ROW) return sqlite3_column_type(*use, 0) == type;
    if (result != SQLITE_DONE) Log::error("Prefs: cannot read \"{}\": {}", key, sqlite3_errmsg(store.db));
    return false;
}

// Must come before a statement is used, since all of them are null while no store is open.
bool droppedWhileClosed(std::string_view key) {
    if (store.db) return false;
    Log::warn("Prefs: no store open, dropping the change of \"{}\"", key);
    return true;
}

} // namespace

bool Prefs::open(const std::filesystem::path& path, std::chrono::milliseconds busyWait) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    closeStore();
    if (path.empty()) {
        // SQLite would make a temporary file of an empty name and drop it at close, saving nothing.
        Log::warn("Prefs: no file to keep the values in; nothing is saved until the next launch");
        return openSessionCopy(path) >= 0;
    }
    std::error_code error;
    // SQLite creates the file but not its folders. An error here is ignored because openStore then
    // fails and reports why.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    auto failure = openStore(path, busyWait);
    // Salvage relies on the failed openStore having closed the connection. The second attempt
    // checks the rebuilt file from start to end again.
    if (failure && failure->corrupt() && salvage(path, *failure)) failure = openStore(path, busyWait);
    if (!failure) {
        // Reached only after quick_check passed, so a damaged database never replaces the last
        // good backup.
        prefs_files::writeBackup(store.db, backupPath(path));
        return true;
    }
    // Trouble, not damage: the file stays as it is, so the player's values are back once it clears.
    int copied = openSessionCopy(path);
    if (copied < 0) {
        Log::error("Prefs: cannot open {}: {}; no values are kept", path.string(), failure->message);
        return false;
    }
    // Still true for the caller, since gets and sets work; savesToDisk tells this state from a
    // real open.
    Log::warn("Prefs: cannot use {} ({}{}); playing with the {} values that could be read, and nothing is "
              "saved until the next launch",
              path.string(), failure->message, failure->busy() ? ", another program holds it" : "", copied);
    return true;
}

void Prefs::close() {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    closeStore();
}

bool Prefs::isOpen() {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    return store.db != nullptr;
}

bool Prefs::savesToDisk() {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    return store.db && !store.sessionOnly;
}

Prefs::Transaction::Transaction() : uncaughtAtStart_(std::uncaught_exceptions()) {
    storeMutex.lock();
    // The depth rises before either test can return, matching the decrement in the destructor.
    // Inner scopes stop here and join the outer transaction.
    if (store.transactionDepth++ > 0 || !store.db) return;
    store.rollback = false;
    // IMMEDIATE takes the write lock now, so a busy database shows up here and not halfway through
    // the grouped writes.
    store.inTransaction = sqlite3_exec(store.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!store.inTransaction)
        Log::error("Prefs: cannot start a transaction: {}; writing each value alone",
                   sqlite3_errmsg(store.db));
}

Prefs::Transaction::~Transaction() {
    // Compared with the count at construction, so a scope made while an exception is already
    // unwinding (1 at start, 1 at end) still commits. An inner scope that fails marks the whole
    // group: the outermost one rolls back even if the exception was caught in between.
    if (std::uncaught_exceptions() > uncaughtAtStart_) store.rollback = true;
    if (--store.transactionDepth == 0 && store.inTransaction && store.db) {
        store.inTransaction = false;
        if (store.rollback || sqlite3_exec(store.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            if (!store.rollback)
                Log::error("Prefs: cannot commit: {}; none of it is kept", sqlite3_errmsg(store.db));
            // A failed COMMIT can leave the transaction open, and later writes would then join it
            // unsaved.
            sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    storeMutex.unlock();
}

void Prefs::setInt(std::string_view key, int value) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.set);
    use.bindText(1, key);
    sqlite3_bind_int(*use, 2, value);
    runWrite(use, key);
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (!store.db) return defaultValue;
    StatementUse use(store.get);
    if (!findValue(use, key, SQLITE_INTEGER)) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(*use, 0);
    // Rows can hold 64-bit integers: 3000000000 is above INT_MAX (2147483647) and would change its
    // value in the cast.
    if (value < INT_MIN || value > INT_MAX) {
        Log::warn("Prefs: \"{}\" holds {}, outside the int range; using the default", key, value);
        return defaultValue;
    }
    return int(value);
}

void Prefs::setFloat(std::string_view key, float value) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.set);
    use.bindText(1, key);
    // SQLite stores a NaN as NULL, so getFloat then gives its default although hasKey is true.
    sqlite3_bind_double(*use, 2, value);
    runWrite(use, key);
}

void Prefs::setFloatUnsynced(std::string_view key, float value) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    // Holding the lock, a transaction open now is this thread's own.
    bool alone = store.db && store.transactionDepth == 0;
    // SQLite does not allow a change of the sync level inside a transaction, hence the test of the
    // depth. setFloat takes the lock again, which the recursive mutex permits, and FULL is back
    // before another thread can write.
    if (alone) sqlite3_exec(store.db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    setFloat(key, value);
    if (alone) sqlite3_exec(store.db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (!store.db) return defaultValue;
    StatementUse use(store.get);
    if (!findValue(use, key, SQLITE_FLOAT)) return defaultValue;
    return float(sqlite3_column_double(*use, 0));
}

void Prefs::setString(std::string_view key, std::string_view value) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.set);
    use.bindText(1, key);
    use.bindText(2, value);
    runWrite(use, key);
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (!store.db) return std::string(defaultValue);
    StatementUse use(store.get);
    if (!findValue(use, key, SQLITE_TEXT)) return std::string(defaultValue);
    return columnString(*use, 0);
}

// Unlike the typed gets it does not narrow: integers keep 64 bits and floats come back as the
// stored double.
Json Prefs::value(std::string_view key) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (!store.db) return nullptr;
    StatementUse use(store.get);
    use.bindText(1, key);
    int result = sqlite3_step(*use);
    if (result != SQLITE_ROW) {
        if (result != SQLITE_DONE) Log::error("Prefs: cannot read \"{}\": {}", key, sqlite3_errmsg(store.db));
        return nullptr;
    }
    switch (sqlite3_column_type(*use, 0)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(*use, 0);
    case SQLITE_FLOAT:
        return sqlite3_column_double(*use, 0);
    case SQLITE_TEXT:
        return columnString(*use, 0);
    default:
        return nullptr;
    }
}

// Tests for the row alone, whatever the type of its value. A read error counts as absent.
bool Prefs::hasKey(std::string_view key) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (!store.db) return false;
    StatementUse use(store.has);
    use.bindText(1, key);
    return sqlite3_step(*use) == SQLITE_ROW;
}

void Prefs::deleteKey(std::string_view key) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.remove);
    use.bindText(1, key);
    runWrite(use, key);
}

void Prefs::deleteAll() {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    // The "*" only stands in for a key in log lines; the statement has no parameter.
    if (droppedWhileClosed("*")) return;
    StatementUse use(store.removeAll);
    runWrite(use, "*");
}

OrderedJson Prefs::entries() {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    OrderedJson result = OrderedJson::object();
    if (!store.db) return result;
    StatementUse use(store.all);
    // Ends after the last row or at a read error, in which case the rows read so far are returned.
    while (sqlite3_step(*use) == SQLITE_ROW) {
        std::string key = columnString(*use, 0);
        switch (sqlite3_column_type(*use, 1)) {
        case SQLITE_INTEGER:
            result[key] = sqlite3_column_int64(*use, 1);
            break;
        case SQLITE_FLOAT:
            result[key] = float(sqlite3_column_double(*use, 1));
            break;
        case SQLITE_TEXT:
            result[key] = columnString(*use, 1);
            break;
        default:
            result[key] = nullptr;
            break;
        }
    }
    return result;
}

} // namespace sd
