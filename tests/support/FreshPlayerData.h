#pragma once

#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace sd::test {

// A new player's data for one test: an empty data directory and preference store in a folder of its own,
// closed when the test ends. Declare it after the test's Engine, so the store closes before the scenes go.
class FreshPlayerData {
public:
    FreshPlayerData() {
        EXPECT_TRUE(DataDir::set(dir / "data"));
        EXPECT_TRUE(Prefs::open(dir / "prefs.db"));
    }
    ~FreshPlayerData() { Prefs::close(); }
    FreshPlayerData(const FreshPlayerData&) = delete;
    FreshPlayerData& operator=(const FreshPlayerData&) = delete;

    TempDir dir;
};

} // namespace sd::test
