/*
 * Tests the preference store on a real SQLite file: typed values, listing, deletion, behaviour
 * while closed, and what survives a kill or an exception. Prefs is one store for the whole
 * process, so the tests open and close it in turn, and reopening is how they learn what reached
 * the disk. The kill tests fork a child that writes and reports through a pipe, then compare the
 * reopened store with the reports.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "platform/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sd {
namespace {

// Opens a store in its own temporary folder for a test and closes it afterwards. Some tests finish
// with the store already closed, so closing twice has to work.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Prefs::open(database)); }
    void TearDown() override { Prefs::close(); }

    std::vector<std::filesystem::path> corruptCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.db.corrupt-") &&
                !entry.path().string().ends_with("-wal"))
                found.push_back(entry.path());
        return found;
    }

    // Must come before database, which is built from it.
    test::TempDir dir;
    std::filesystem::path database = dir / "prefs.db";
};

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    // Pasted into the SQL text, this key would end the string early and break the statement.
    const std::string hostileKey = "it's\"; DROP TABLE prefs; --";
    Prefs::setInt("Coins", 1250);
    Prefs::setInt("Negative", -7);
    Prefs::setFloat("Volume", 0.35f);
    Prefs::setString("Name", "Crash Test ✓");
    Prefs::setString("Empty", "");
    Prefs::setString(hostileKey, "value with 'quotes'");
    Prefs::setInt("Overwritten", 1);
    // A key holds one value of one type, so the string replaces the integer and getInt then falls
    // back to its default.
    Prefs::setString("Overwritten", "now a string");

    Prefs::close();
    ASSERT_TRUE(Prefs::open(database));

    EXPECT_EQ(Prefs::getInt("Coins"), 1250);
    EXPECT_EQ(Prefs::getInt("Negative"), -7);
    // Exact comparison is right here, since a float fits in SQLite's 64-bit real without loss.
    EXPECT_EQ(Prefs::getFloat("Volume"), 0.35f);
    EXPECT_EQ(Prefs::getString("Name"), "Crash Test ✓");
    // An empty string is a stored value: the key exists and the default isn't used.
    EXPECT_TRUE(Prefs::hasKey("Empty"));
    EXPECT_EQ(Prefs::getString("Empty", "default"), "");
    EXPECT_EQ(Prefs::getString(hostileKey), "value with 'quotes'");
    EXPECT_EQ(Prefs::getString("Overwritten"), "now a string");
    EXPECT_EQ(Prefs::getInt("Overwritten", -1), -1);
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
    Prefs::setInt("int", 3);
    // These values would convert easily, 2.0 to 2 and "5" to 5, which makes them a strict check
    // that no conversion takes place.
    Prefs::setFloat("float", 2.0f);
    Prefs::setString("string", "5");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    for (const Case& c : {Case{"int", 3, -1.f, "d"}, Case{"float", -1, 2.0f, "d"},
                          Case{"string", -1, -1.f, "5"}, Case{"missing", -1, -1.f, "d"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Prefs::getInt(c.key, -1), c.asInt);
        EXPECT_EQ(Prefs::getFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(Prefs::getString(c.key, "d"), c.asString);
    }
}

TEST_F(PrefsTest, DeleteAndListEntries) {
    Prefs::setString("b", "two");
    Prefs::setInt("a", 1);
    Prefs::setFloat("c", 1.5f);
    Prefs::setInt("gone", 9);
    Prefs::deleteKey("gone");

    EXPECT_FALSE(Prefs::hasKey("gone"));
    OrderedJson entries = Prefs::entries();
    // The keys were set as b, a, c, so the listing is in key order and not in order of insertion.
    EXPECT_EQ(entries.dump(), R"({"a":1,"b":"two","c":1.5})");

    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::entries().empty());
}

TEST_F(PrefsTest, OutOfRangeStoredIntegerGivesTheDefault) {
    Prefs::setString("marker", "x");
    Prefs::close();
    // Another writer (an older build, a hand edit) stored a 64-bit value.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    // An int ends at 2147483647. Cut to 32 bits this value would turn into 410065408, a believable
    // wrong number, so the default has to come back instead.
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Big', 9000000000)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(Prefs::open(database));

    LogCapture log;
    EXPECT_EQ(Prefs::getInt("Big", 4), 4);
    EXPECT_TRUE(log.contains("outside the int range"));
}

TEST_F(PrefsTest, WithoutAnOpenStoreGetsGiveDefaultsAndSetsAreDropped) {
    Prefs::setInt("kept", 1);
    Prefs::close();

    LogCapture log;
    Prefs::setInt("kept", 2);
    Prefs::setString("lost", "value");
    Prefs::deleteAll();
    // 7 differs from both the stored 1 and the dropped 2, so it can have come from nowhere but the
    // default.
    EXPECT_EQ(Prefs::getInt("kept", 7), 7);
    EXPECT_FALSE(Prefs::hasKey("kept"));
    EXPECT_TRUE(Prefs::entries().empty());
    EXPECT_TRUE(log.contains("dropping the change of \"lost\""));

    ASSERT_TRUE(Prefs::open(database));
    // The set to 2 and the deleteAll made while closed had no effect on the file.
    EXPECT_EQ(Prefs::getInt("kept"), 1);
    EXPECT_FALSE(Prefs::hasKey("lost"));
}

// Each acknowledged set must be on disk: the child reports every value after its set returns and is
// killed at a moment of the parent's choosing; the reopened store must hold at least the last one reported.
// An unsynced set, which skips only the wait for the disk, survives the kill as well.
TEST_F(PrefsTest, EverySetSurvivesAKill) {
    // An SQLite connection must not be carried across a fork, so parent and child each open their
    // own.
    Prefs::close();
    for (int round = 0; round < 5; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            // _exit ends the child without running the test framework's cleanup, and its code
            // shows up in the parent's status message.
            if (!Prefs::open(database)) _exit(2);
            for (int i = 1;; ++i) {
                Prefs::setInt("Counter", i);
                Prefs::setString("Text", std::to_string(i));
                Prefs::setFloatUnsynced("Countdown", float(i));
                // Reported after all three sets have returned, so a number the parent reads stands
                // for finished changes.
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        // With the parent's copy of the write end closed, read returns 0 if the child dies early;
        // otherwise it would wait forever.
        close(pipeEnds[1]);
        int acknowledged = 0;
        // Reads 20, 35, 50, 65 and 80 reports in the five rounds, so the kills come at different
        // points.
        for (int reads = 0; reads < 20 + round * 15; ++reads)
            if (read(pipeEnds[0], &acknowledged, sizeof acknowledged) != ssize_t(sizeof acknowledged)) break;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;
        // The store still holds the last round's values. One report proves that this round's child
        // has overwritten them, so the checks below don't pass on old data.
        ASSERT_GT(acknowledged, 0);

        ASSERT_TRUE(Prefs::open(database));
        int counter = Prefs::getInt("Counter");
        // The child doesn't wait for its reports to be read, so the store may be well ahead of the
        // last one.
        EXPECT_GE(counter, acknowledged);
        std::string text = Prefs::getString("Text");
        // The kill may fall between the two sets of one step, never anywhere else.
        EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1)) << text;
        EXPECT_GE(Prefs::getFloat("Countdown"), float(acknowledged));
        Prefs::close();
    }
}

// Changes grouped in a transaction reach the disk together: a child killed inside one leaves none of them,
// and the reader of a committed one sees all of them.
TEST_F(PrefsTest, ATransactionKeepsAllOfItsChangesOrNone) {
    Prefs::setInt("Coin", 100);
    Prefs::close();
    // The killed case comes first because it expects the 100 set above; the committed case leaves
    // 40 behind.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "killed inside");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            if (!Prefs::open(database)) _exit(2);
            {
                Prefs::Transaction purchase;
                Prefs::setInt("Coin", 40);
                {
                    Prefs::Transaction inner; // nested scopes commit with the outermost one
                    Prefs::setString("ShopItemOwned", "LEVEL0-DOLL0-PROP3");
                }
                // Reads inside the scope see its own changes.
                if (Prefs::getInt("Coin") != 40) _exit(4);
                // The child stops inside the outer scope, so the kill arrives before the
                // destructor can commit.
                if (!commit) {
                    char ready = 1;
                    if (write(pipeEnds[1], &ready, 1) != 1) _exit(3);
                    pause();
                }
            }
            // Sent once the outer scope has ended, which tells the parent that the commit is done.
            char done = 2;
            if (write(pipeEnds[1], &done, 1) != 1) _exit(3);
            pause();
        }
        close(pipeEnds[1]);
        char signal = 0;
        // Waits until the child has reached its stopping point. If the child exited early, the
        // read gives 0 and the test fails here.
        ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child failed: " << status;

        ASSERT_TRUE(Prefs::open(database));
        // Both keys are checked, so a commit of the inner scope on its own would show as an owned
        // item with 100 coins left.
        EXPECT_EQ(Prefs::getInt("Coin"), commit ? 40 : 100);
        EXPECT_EQ(Prefs::getString("ShopItemOwned", "none"), commit ? "LEVEL0-DOLL0-PROP3" : "none");
        Prefs::close();
    }
}

TEST_F(PrefsTest, ATransactionLeftByAnExceptionRollsBack) {
    Prefs::setInt("Coin", 100);
    try {
        // The throw leaves this scope by unwinding, and the destructor then rolls back where a
        // normal end would commit.
        Prefs::Transaction purchase;
        Prefs::setInt("Coin", 40);
        Prefs::setFloatUnsynced("Countdown", 3); // joins the transaction, so goes with it
        throw std::runtime_error("payment failed");
    } catch (const std::runtime_error&) {
    }
    // Read before any reopening, so the open store itself must already show the old value.
    EXPECT_EQ(Prefs::getInt("Coin"), 100);
    EXPECT_FALSE(Prefs::hasKey("Countdown"));
    Prefs::setInt("Coin", 7); // the store goes on committing alone afterwards
    Prefs::close();
    // Reopening proves that the 7 was committed and not left in a transaction that was still open.
    ASSERT_TRUE(Prefs::open(database));
    EXPECT_EQ(Prefs::getInt("Coin"), 7);
}

} // namespace
} // namespace sd
