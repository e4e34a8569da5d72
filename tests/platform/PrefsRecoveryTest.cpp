// Opening the preference store when it is damaged (salvage, last-good copy) or merely unreachable (held
// by another program, disk full, I/O errors, read-only): damage costs at most what it destroyed, and
// trouble never touches the file.
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "platform/FaultyVfs.h"
#include "platform/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sd {
namespace {

using namespace std::chrono_literals;

constexpr int salvageRows = 400;

// Fills `size` bytes at `offset` with garbage.
void overwriteWithGarbage(const std::filesystem::path& file, std::size_t offset, std::size_t size) {
    auto bytes = *readFileBytes(file);
    ASSERT_LE(offset + size, bytes.size());
    for (std::size_t i = 0; i < size; ++i)
        bytes[offset + i] = std::uint8_t(i * 151 + 7);
    ASSERT_TRUE(writeFileAtomically(file, std::span<const std::uint8_t>(bytes)));
}

class PrefsRecovery : public ::testing::Test {
protected:
    void TearDown() override { Prefs::close(); }

    // A closed store holding "key<i>" = 200 x's for every row, so its rows fill many pages.
    void writeStore(int rows = salvageRows) {
        ASSERT_TRUE(Prefs::open(database));
        {
            Prefs::Transaction all;
            for (int i = 0; i < rows; ++i)
                Prefs::setString("key" + std::to_string(i), std::string(200, 'x'));
            Prefs::setInt("Coin", 4321);
        }
        Prefs::close();
        std::filesystem::remove(backup);
    }

    int rowsThatRead() const {
        int found = 0;
        for (int i = 0; i < salvageRows; ++i)
            if (Prefs::getString("key" + std::to_string(i)) == std::string(200, 'x')) ++found;
        return found;
    }

    std::vector<std::filesystem::path> damagedCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.db.corrupt-") &&
                !entry.path().string().ends_with("-wal"))
                found.push_back(entry.path());
        return found;
    }

    test::TempDir dir;
    std::filesystem::path database = dir / "prefs.db";
    std::filesystem::path backup = dir / "prefs.db.backup";
};

TEST_F(PrefsRecovery, OneDamagedPageCostsAtMostTheRowsItHeld) {
    struct Case {
        const char* name;
        std::size_t page; ///< 0: one in the middle of the file
        int rowsLost;     ///< at most
    };
    // The tree's root (page 2) leads to every row but holds few of them itself.
    for (Case c : {Case{"a page in the middle", 0, 20}, Case{"the root page", 2, 20}}) {
        SCOPED_TRACE(c.name);
        for (const auto& old : damagedCopies())
            std::filesystem::remove(old);
        writeStore();
        std::size_t pages = std::filesystem::file_size(database) / 4096;
        ASSERT_GT(pages, 20u);
        overwriteWithGarbage(database, ((c.page ? c.page : pages / 2) - 1) * 4096, 4096);
        auto damaged = readFileBytes(database);

        LogCapture log;
        ASSERT_TRUE(Prefs::open(database));
        EXPECT_TRUE(log.contains("is damaged"));
        EXPECT_TRUE(Prefs::savesToDisk());
        // A 4 KiB page holds fewer than 20 of these rows.
        EXPECT_GE(rowsThatRead(), salvageRows - c.rowsLost);
        EXPECT_EQ(Prefs::getInt("Coin"), 4321);
        auto copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readFileBytes(copies[0]), damaged);

        // The salvaged store is a sound one: it takes changes and opens cleanly again.
        Prefs::setInt("Coin", 5);
        Prefs::close();
        log.clear();
        ASSERT_TRUE(Prefs::open(database));
        EXPECT_FALSE(log.contains("damaged"));
        EXPECT_EQ(Prefs::getInt("Coin"), 5);
        Prefs::close();
    }
}

// Salvage first (the newest values), else the last-good copy, else a fresh store.
TEST_F(PrefsRecovery, AStoreThatYieldsNothingFallsBackToTheLastGoodCopyThenToAFreshOne) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool rowsStillRead;
    };
    std::vector<Case> cases = {
        {"garbage bytes",
         [](const auto& file) { overwriteWithGarbage(file, 0, std::filesystem::file_size(file)); }, false},
        {"text file", [](const auto& file) { ASSERT_TRUE(writeFileAtomically(file, "{\"Coin\": 5}\n")); },
         false},
        {"damaged header", [](const auto& file) { overwriteWithGarbage(file, 0, 100); }, true},
    };
    for (bool withBackup : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? ", with a backup" : ", without a backup"));
            for (const auto& old : damagedCopies())
                std::filesystem::remove(old);
            writeStore(10);
            // A clean open keeps the last-good copy; later changes are only in the store itself.
            ASSERT_TRUE(Prefs::open(database));
            Prefs::setInt("Coin", 99);
            Prefs::close();
            if (!withBackup) std::filesystem::remove(backup);
            c.damage(database);

            LogCapture log;
            ASSERT_TRUE(Prefs::open(database));
            EXPECT_TRUE(Prefs::savesToDisk());
            EXPECT_EQ(damagedCopies().size(), 1u);
            if (c.rowsStillRead) {
                EXPECT_TRUE(log.contains("from the damaged file"));
                EXPECT_EQ(Prefs::getInt("Coin"), 99);
                EXPECT_EQ(Prefs::getString("key9"), std::string(200, 'x'));
            } else if (withBackup) {
                EXPECT_TRUE(log.contains("from the last backup"));
                EXPECT_EQ(Prefs::getInt("Coin"), 4321);
                EXPECT_EQ(Prefs::getString("key9"), std::string(200, 'x'));
            } else {
                EXPECT_TRUE(log.contains("started a fresh store"));
                EXPECT_TRUE(Prefs::entries().empty());
            }
            Prefs::close();
        }
    }
}

TEST_F(PrefsRecovery, ATruncatedStoreKeepsTheRowsOfThePagesLeft) {
    writeStore();
    std::filesystem::resize_file(database, std::filesystem::file_size(database) / 2);
    ASSERT_TRUE(Prefs::open(database));
    EXPECT_TRUE(Prefs::savesToDisk());
    // The rows are spread over the pages in no key order; about half of the pages are left.
    EXPECT_GT(rowsThatRead(), salvageRows / 3);
    EXPECT_EQ(damagedCopies().size(), 1u);
}

TEST_F(PrefsRecovery, ACleanOpenKeepsALastGoodCopy) {
    writeStore(3);
    ASSERT_TRUE(Prefs::open(database));
    Prefs::close();
    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open_v2(backup.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT value FROM prefs WHERE key = 'Coin'", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 4321);
    sqlite3_finalize(statement);
    sqlite3_close(copy);
}

// Another program holds the store with an exclusive lock for longer than the open waits.
TEST_F(PrefsRecovery, AStoreHeldByAnotherProgramIsReadIntoMemoryAndLeftAlone) {
    writeStore(3);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE prefs SET value = 1 WHERE key = 'Coin';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto before = readFileBytes(database);

    LogCapture log;
    ASSERT_TRUE(Prefs::open(database, 50ms));
    EXPECT_FALSE(Prefs::savesToDisk());
    EXPECT_TRUE(log.contains("another program holds it"));
    EXPECT_EQ(Prefs::getInt("Coin"), 4321); // what the file held before the other program's change
    Prefs::setInt("Coin", 7);               // kept for the session
    EXPECT_EQ(Prefs::getInt("Coin"), 7);
    Prefs::close();
    EXPECT_EQ(readFileBytes(database), before);
    EXPECT_TRUE(damagedCopies().empty());

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(Prefs::open(database));
    EXPECT_TRUE(Prefs::savesToDisk());
    EXPECT_EQ(Prefs::getInt("Coin"), 4321);
}

TEST_F(PrefsRecovery, StorageTroubleNeverMovesTheStoreAside) {
    struct Case {
        const char* name;
        std::function<void(test::FaultyVfs&)> fault;
        int coinsSeen; ///< What the session copy could read (0: nothing could).
    };
    std::vector<Case> cases = {
        {"full shared-memory index", [](test::FaultyVfs& v) { v.failShm = SQLITE_FULL; }, 4321},
        {"read errors", [](test::FaultyVfs& v) { v.failReads = SQLITE_IOERR_READ; }, 0},
        {"read-only folder", [](test::FaultyVfs& v) { v.readOnly = true; }, 4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeStore(3);
        auto before = readFileBytes(database);
        {
            test::FaultyVfs vfs;
            c.fault(vfs);
            LogCapture log;
            ASSERT_TRUE(Prefs::open(database));
            EXPECT_FALSE(Prefs::savesToDisk());
            EXPECT_TRUE(log.contains("nothing is saved until the next launch"));
            EXPECT_FALSE(log.contains("damaged"));
            EXPECT_EQ(Prefs::getInt("Coin"), c.coinsSeen);
            Prefs::setInt("Coin", 1); // the session goes on with the player's changes in memory
            EXPECT_EQ(Prefs::getInt("Coin"), 1);
            Prefs::close();
        }
        EXPECT_EQ(readFileBytes(database), before);
        EXPECT_TRUE(damagedCopies().empty());
        // Once the trouble has cleared, everything is back.
        ASSERT_TRUE(Prefs::open(database));
        EXPECT_TRUE(Prefs::savesToDisk());
        EXPECT_EQ(Prefs::getInt("Coin"), 4321);
        Prefs::close();
    }
}

TEST_F(PrefsRecovery, AFullDiskDropsTheChangeAndKeepsTheStore) {
    writeStore(3);
    {
        test::FaultyVfs vfs;
        ASSERT_TRUE(Prefs::open(database));
        vfs.failWrites = SQLITE_FULL;
        LogCapture log;
        Prefs::setInt("Coin", 1);
        EXPECT_TRUE(log.contains("cannot write \"Coin\""));
        EXPECT_EQ(Prefs::getInt("Coin"), 4321);
        Prefs::close();
        // Nothing can be created on a full disk: the launch plays on a copy and leaves the file as it is.
        log.clear();
        ASSERT_TRUE(Prefs::open(database));
        EXPECT_TRUE(damagedCopies().empty());
        Prefs::close();
    }
    ASSERT_TRUE(Prefs::open(database));
    EXPECT_EQ(Prefs::getInt("Coin"), 4321);
}

} // namespace
} // namespace sd
