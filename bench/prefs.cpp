// The preference store against the same statements issued straight to SQLite, prepared once, with the
// same database settings: the difference is what Prefs itself costs per call.
#include "engine/platform/Prefs.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int operations = 10000;

// All benchmarks share these strings. The level repeats after 500, but the last number keeps every
// key different: 0 and 500 give "Level 0 best 0" and "Level 0 best 500".
const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> made;
        for (int i = 0; i < operations; ++i)
            made.push_back("Level " + std::to_string(i % 500) + " best " + std::to_string(i));
        return made;
    }();
    return all;
}

// Gives a benchmark an empty directory of its own. It is declared before whatever opens the
// database, so it is destroyed last, after the file has been closed.
class TempDatabase {
public:
    TempDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sd-bench-XXXXXX").string();
        // mkdtemp() writes the final name over the X characters, so it needs a writable string.
        dir_ = mkdtemp(pattern.data());
    }
    // Removing the whole directory also takes the extra files that WAL mode puts beside the
    // database.
    ~TempDatabase() { std::filesystem::remove_all(dir_); }
    std::filesystem::path path() const { return dir_ / "prefs.db"; }

private:
    std::filesystem::path dir_;
};

// Holds one connection and its two statements, prepared once and used again for each call. No
// transaction is opened, so each setInt() is a commit of its own.
struct DirectSqlite {
    explicit DirectSqlite(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &set,
                           nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr);
    }
    ~DirectSqlite() {
        // Statements go before the connection, because sqlite3_close() refuses to close while one
        // is still open.
        sqlite3_finalize(set);
        sqlite3_finalize(get);
        sqlite3_close(db);
    }
    void setInt(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite use the key's own memory without a copy. That holds because
        // the key outlives the step below, and the next call binds a new one before stepping
        // again.
        sqlite3_bind_text(set, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(set, 2, value);
        sqlite3_step(set);
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(set);
    }
    int getInt(const std::string& key) {
        sqlite3_bind_text(get, 1, key.data(), int(key.size()), SQLITE_STATIC);
        // A missing key reads as 0. The column is read before the reset, which would end the row.
        int value = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 0) : 0;
        sqlite3_reset(get);
        return value;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
};

// One iteration is 10000 calls, so 3 iterations count as 30000 items and the reported rate is per
// call.
void finish(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * operations); }

void writesThroughPrefs(benchmark::State& state) {
    TempDatabase database;
    sd::Prefs::open(database.path());
    // The first pass inserts the keys and later passes overwrite them, so the table stays at 10000
    // rows.
    for (auto _ : state)
        for (int i = 0; i < operations; ++i)
            sd::Prefs::setInt(keys()[i], i);
    // Prefs has no object here whose destructor could close it, so this must happen by hand before
    // the directory is removed.
    sd::Prefs::close();
    finish(state);
}

void writesThroughSqlite(benchmark::State& state) {
    TempDatabase database;
    DirectSqlite direct(database.path());
    for (auto _ : state)
        for (int i = 0; i < operations; ++i)
            direct.setInt(keys()[i], i);
    finish(state);
}

void readsThroughPrefs(benchmark::State& state) {
    TempDatabase database;
    sd::Prefs::open(database.path());
    // Filling the store happens outside the timed loop, so only reads are measured and each one
    // finds its key.
    for (int i = 0; i < operations; ++i)
        sd::Prefs::setInt(keys()[i], i);
    for (auto _ : state)
        for (int i = 0; i < operations; ++i)
            benchmark::DoNotOptimize(sd::Prefs::getInt(keys()[i]));
    sd::Prefs::close();
    finish(state);
}

void readsThroughSqlite(benchmark::State& state) {
    TempDatabase database;
    DirectSqlite direct(database.path());
    for (int i = 0; i < operations; ++i)
        direct.setInt(keys()[i], i);
    for (auto _ : state)
        for (int i = 0; i < operations; ++i)
            benchmark::DoNotOptimize(direct.getInt(keys()[i]));
    finish(state);
}

// Each benchmark runs three times and reports only the summary figures, such as mean and median,
// not the single runs.
BENCHMARK(writesThroughSqlite)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(writesThroughPrefs)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(readsThroughSqlite)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(readsThroughPrefs)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
