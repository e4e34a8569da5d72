#pragma once

#include "engine/platform/Json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sd {

// The player's key-value preferences (ints, floats, strings) in an SQLite database.
//
// Every get reads the database and every set is on disk when it returns (write-ahead log, full sync),
// so values survive a crash or a kill at any moment. A key holds one value of one type: reading it as
// another type gives the default. A database that cannot be read is moved aside to
// "<name>.corrupt-<timestamp>" and a fresh one is started. Without an open database gets give their
// defaults and sets are dropped with a log line. Safe to call from any thread.
class Prefs {
public:
    // Opens or creates the database file (closing any open one). False when no store could be opened.
    static bool open(const std::filesystem::path& path);
    static void close();
    static bool isOpen();

    static void setInt(std::string_view key, int value);
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setFloat(std::string_view key, float value);
    static float getFloat(std::string_view key, float defaultValue = 0.f);
    static void setString(std::string_view key, std::string_view value);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");

    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Every stored key in key order with its value as a JSON integer, float or string (for state dumps).
    static OrderedJson entries();
};

} // namespace sd
