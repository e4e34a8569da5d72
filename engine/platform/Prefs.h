#pragma once

#include "engine/platform/Json.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace sd {

// The player's key-value preferences (ints, floats, strings) in an SQLite database.
//
// Every get reads the database and every set is on disk when it returns (write-ahead log, full sync),
// so values survive a crash or a kill at any moment; sets inside a Transaction reach the disk together
// when it ends. A key holds one value of one type: reading it as another type gives the default.
//
// Opening tells damage from trouble. A database SQLite reports as corrupt is salvaged: every row that
// still reads goes into a fresh database, and the damaged file is kept as "<name>.corrupt-<timestamp>".
// One that yields nothing is replaced by the last-good copy "<name>.backup", written at every clean
// open, and only without one is a fresh store started. A database that is merely unreachable (held by
// another process past the wait, disk full, I/O error, read-only) is never touched: the game plays on
// an in-memory copy of what could be read, and nothing of that session is saved. Without an open store
// gets give their defaults and sets are dropped with a log line. Safe to call from any thread.
class Prefs {
public:
    // Opens or creates the database file (closing any open one), waiting up to `busyWait` for another
    // connection that holds it. False only when not even an in-memory store could be made.
    static bool open(const std::filesystem::path& path,
                     std::chrono::milliseconds busyWait = std::chrono::milliseconds(5000));
    static void close();
    static bool isOpen();
    // False while the store is an in-memory copy: changes are kept for this session only.
    static bool savesToDisk();

    // Groups the sets made while it lives (on this thread; other threads wait) into one commit, so a
    // crash keeps all of them or none. Scopes nest; the outermost one commits. A scope left by an
    // exception rolls its writes back.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        int uncaughtAtStart_;
    };

    static void setInt(std::string_view key, int value);
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setFloat(std::string_view key, float value);
    // A set without the wait for the disk: a kill of the program still keeps it (the write-ahead log is in
    // the system's cache), a power cut may lose it. For values rewritten often whose loss costs the player
    // nothing (a running countdown); inside a Transaction it commits with the rest, synced.
    static void setFloatUnsynced(std::string_view key, float value);
    static float getFloat(std::string_view key, float defaultValue = 0.f);
    static void setString(std::string_view key, std::string_view value);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");

    // The stored value as a JSON integer, float or string; null when absent.
    static Json value(std::string_view key);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Every stored key in key order with its value as a JSON integer, float or string (for state dumps).
    static OrderedJson entries();
};

} // namespace sd
