/*
 * Stores typed key-value pairs through one process-wide SQLite connection and its prepared
 * statements. Opening checks the file before preparing them, and tries a second time with a fresh
 * file when an existing one fails. After that each get, set or delete follows the same path: lock
 * the mutex, check that a database is open, borrow a statement through StatementUse, bind, step,
 * then read the row or log the failure.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"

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
};

// Guards store and its statements. Public methods take it once and the helpers here rely on it
// being held; it is not recursive, so public methods must not call each other.
std::mutex storeMutex;
Store store;

// Resets a shared statement when the call that uses it is done.
class StatementUse {
public:
    // Declare it after the lock guard: locals are destroyed in reverse order, so the statement is
    // reset before another thread can take it.
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // A SELECT left on its row would keep its read transaction open, so the reset matters for
        // reads as well as for reuse.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // Indexes start at 1, matching ?1 in the SQL. SQLITE_STATIC makes SQLite keep the pointer
    // without copying, so the text must outlive this object or the next binding; callers pass
    // views from their own arguments.
    void bindText(int index, std::string_view text) {
        // A null pointer would bind SQL NULL, so an empty view still points at a real empty string.
        sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(), int(text.size()),
                          SQLITE_STATIC);
    }
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// Statements go first because sqlite3_close refuses a connection that still has some. Null handles
// are accepted by both calls, so this also works on a closed or half-opened store.
void closeStore() {
    for (sqlite3_stmt* statement :
         {store.set, store.get, store.has, store.remove, store.removeAll, store.all})
        sqlite3_finalize(statement);
    sqlite3_close(store.db);
    store = {};
}

// Gives nothing when the SQL fails, returns no row or returns NULL. The text is copied before
// finalize, which frees SQLite's buffer.
std::optional<std::string> firstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        if (auto text = sqlite3_column_text(statement, 0)) result = reinterpret_cast<const char*>(text);
    sqlite3_finalize(statement);
    return result;
}

std::string columnString(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The explicit byte count keeps strings with embedded zero bytes whole. It is asked for after
    // the text, once any conversion to UTF-8 is done.
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// The persistent flag tells SQLite that the statement will live long. On failure the handle stays
// null, which closeStore accepts.
bool prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

// Opens the database and checks it end to end; on failure returns why and leaves the store closed.
std::optional<std::string> openStore(const std::filesystem::path& path) {
    // Taking a std::string copies the sqlite3_errmsg text before closeStore frees the connection
    // that owns it.
    auto failure = [](std::string reason) {
        closeStore();
        return std::optional<std::string>(std::move(reason));
    };
    // A failed open usually still yields a handle, which carries the message and has to be closed;
    // it is null only when SQLite could not allocate it.
    if (sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return failure(store.db ? sqlite3_errmsg(store.db) : "out of memory");
    // Another process finishing a write holds the lock briefly; wait for it instead of failing.
    sqlite3_busy_timeout(store.db, 5000);
    const char* schema =
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    // SQLite reads the file lazily, so one that is not a database tends to fail here and not in
    // the open above.
    auto journal = firstText(store.db, "PRAGMA journal_mode = WAL");
    if (!journal || sqlite3_exec(store.db, schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure(sqlite3_errmsg(store.db));
    // Another journal mode is accepted with a warning, since the store works without the log.
    if (journal != "wal")
        Log::warn("Prefs: {} cannot use a write-ahead log, using {}", path.string(), *journal);
    // An empty optional also differs from "ok", so a check that could not run fails the open too,
    // with the connection's message as the reason.
    if (auto check = firstText(store.db, "PRAGMA quick_check"); check != "ok")
        return failure(check ? *check : sqlite3_errmsg(store.db));
    // The value column has no declared type, so SQLite keeps each value's own type (integer, real, text).
    if (!prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &store.set) ||
        !prepare("SELECT value FROM prefs WHERE key = ?1", &store.get) ||
        !prepare("SELECT 1 FROM prefs WHERE key = ?1", &store.has) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", &store.remove) ||
        !prepare("DELETE FROM prefs", &store.removeAll) ||
        !prepare("SELECT key, value FROM prefs ORDER BY key", &store.all))
        return failure(sqlite3_errmsg(store.db));
    return std::nullopt;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text takes 8 digits, a hyphen and 6 digits, so 15 characters plus the terminator fit
    // easily.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Keeps the unreadable file (and its write-ahead log) for inspection instead of deleting the player's data.
std::filesystem::path moveAside(const std::filesystem::path& path) {
    std::string base = path.string() + ".corrupt-" + timestamp();
    std::filesystem::path target = base;
    std::error_code error;
    // A second file set aside within the same second gets "-1", the next "-2". If exists itself
    // fails it returns false, which ends the loop.
    for (int n = 1; std::filesystem::exists(target, error); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(path, target, error);
    if (error) Log::error("Prefs: cannot move {} aside: {}", path.string(), error.message());
    // SQLite finds the log by the database's name plus "-wal", so both get the same new base name
    // and still belong together. The "-shm" file is only an index that SQLite rebuilds from the
    // log.
    std::filesystem::path wal = path.string() + "-wal";
    if (std::filesystem::exists(wal, error)) std::filesystem::rename(wal, target.string() + "-wal", error);
    std::filesystem::remove(path.string() + "-shm", error);
    return target;
}

void runWrite(StatementUse& use, std::string_view key) {
    // These statements return no rows, so DONE is the one good result. Deleting a key that does
    // not exist also ends in DONE and logs nothing.
    if (sqlite3_step(*use) != SQLITE_DONE)
        Log::error("Prefs: cannot write \"{}\": {}", key, sqlite3_errmsg(store.db));
}

// Steps the get statement for `key`; true when a row holding a value of `type` was found.
bool findValue(StatementUse& use, std::string_view key, int type) {
    use.bindText(1, key);
    int result = sqlite3_step(*use);
    // Compares the stored type before any column call can convert it: after setFloat("x", 2),
    // getInt("x") finds a float and gives its default. On true the statement stays on the row, so
    // the caller can read column 0 while its StatementUse lives.
    if (result == SQLITE_ROW) return sqlite3_column_type(*use, 0) == type;
    if (result != SQLITE_DONE) Log::error("Prefs: cannot read \"{}\": {}", key, sqlite3_errmsg(store.db));
    return false;
}

bool droppedWhileClosed(std::string_view key) {
    // For changes only; the getters test store.db themselves and give their defaults without a log
    // line.
    if (store.db) return false;
    Log::warn("Prefs: no store open, dropping the change of \"{}\"", key);
    return true;
}

} // namespace

bool Prefs::open(const std::filesystem::path& path) {
    std::lock_guard lock(storeMutex);
    closeStore();
    std::error_code error;
    // An error here is not checked, because a missing directory makes the open below fail and
    // report.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    auto failure = openStore(path);
    // Starting afresh makes sense only if a file is in the way. Without one, the first reason is
    // logged and returned as false.
    if (failure && std::filesystem::exists(path, error)) {
        // The failed openStore has already closed its connection, so SQLite does not hold the file
        // during the rename.
        std::filesystem::path aside = moveAside(path);
        Log::warn("Prefs: {} is unreadable ({}); moved it to {} and started a fresh store", path.string(),
                  *failure, aside.string());
        failure = openStore(path);
    }
    if (failure) Log::error("Prefs: cannot open {}: {}", path.string(), *failure);
    return !failure;
}

void Prefs::close() {
    std::lock_guard lock(storeMutex);
    closeStore();
}

bool Prefs::isOpen() {
    std::lock_guard lock(storeMutex);
    return store.db != nullptr;
}

void Prefs::setInt(std::string_view key, int value) {
    std::lock_guard lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.set);
    use.bindText(1, key);
    sqlite3_bind_int(*use, 2, value);
    runWrite(use, key);
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(storeMutex);
    if (!store.db) return defaultValue;
    StatementUse use(store.get);
    if (!findValue(use, key, SQLITE_INTEGER)) return defaultValue;
    // Read as 64 bits because SQLite integers are that wide: 3000000000 is caught below, where a
    // narrowing read would give -1294967296.
    sqlite3_int64 value = sqlite3_column_int64(*use, 0);
    if (value < INT_MIN || value > INT_MAX) {
        Log::warn("Prefs: \"{}\" holds {}, outside the int range; using the default", key, value);
        return defaultValue;
    }
    return int(value);
}

void Prefs::setFloat(std::string_view key, float value) {
    std::lock_guard lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.set);
    use.bindText(1, key);
    // Widening to double is exact, so getFloat's narrowing returns the very float that was set.
    sqlite3_bind_double(*use, 2, value);
    runWrite(use, key);
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(storeMutex);
    if (!store.db) return defaultValue;
    StatementUse use(store.get);
    if (!findValue(use, key, SQLITE_FLOAT)) return defaultValue;
    return float(sqlite3_column_double(*use, 0));
}

void Prefs::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.set);
    use.bindText(1, key);
    use.bindText(2, value);
    runWrite(use, key);
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(storeMutex);
    if (!store.db) return std::string(defaultValue);
    StatementUse use(store.get);
    if (!findValue(use, key, SQLITE_TEXT)) return std::string(defaultValue);
    // Returns a copy, as the column's buffer is gone once the statement is reset.
    return columnString(*use, 0);
}

bool Prefs::hasKey(std::string_view key) {
    std::lock_guard lock(storeMutex);
    if (!store.db) return false;
    StatementUse use(store.has);
    use.bindText(1, key);
    // True for a value of any type, so a typed get can still give its default for this key.
    return sqlite3_step(*use) == SQLITE_ROW;
}

void Prefs::deleteKey(std::string_view key) {
    std::lock_guard lock(storeMutex);
    if (droppedWhileClosed(key)) return;
    StatementUse use(store.remove);
    use.bindText(1, key);
    runWrite(use, key);
}

void Prefs::deleteAll() {
    std::lock_guard lock(storeMutex);
    // The "*" is only a label for the log line, not a key or a pattern.
    if (droppedWhileClosed("*")) return;
    StatementUse use(store.removeAll);
    runWrite(use, "*");
}

OrderedJson Prefs::entries() {
    std::lock_guard lock(storeMutex);
    // Created as an object so that a closed or empty store gives {} and not null.
    OrderedJson result = OrderedJson::object();
    if (!store.db) return result;
    StatementUse use(store.all);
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
        // NULL and blob values keep their key in the dump, with a JSON null.
        default:
            result[key] = nullptr;
            break;
        }
    }
    return result;
}

} // namespace sd
