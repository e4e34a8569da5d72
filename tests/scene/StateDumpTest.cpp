#include "engine/scene/StateDump.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

// A key changes owner when a newer object registers it; the older one going away must not take it along
// (the game mode vanished from the dump when the gameplay scene's controller left).
TEST(StateDumpOwners, OnlyTheCurrentOwnerRemovesAKey) {
    int oldOwner = 0, newOwner = 0;
    StateDump::add(
        "mode", [] { return Json("old"); }, &oldOwner);
    StateDump::add(
        "mode", [] { return Json("new"); }, &newOwner);
    StateDump::remove("mode", &oldOwner);
    EXPECT_EQ(StateDump::read("mode"), "new");
    StateDump::remove("mode", &newOwner);
    EXPECT_TRUE(StateDump::read("mode").is_null());
}

TEST(StateDumpOwners, ClearingBetweenTestsKeepsProcessWideKeys) {
    int owner = 0;
    StateDump::add("processWide", [] { return Json(1); });
    StateDump::add(
        "owned", [] { return Json(2); }, &owner);
    StateDump::clearOwned();
    EXPECT_EQ(StateDump::read("processWide"), 1);
    EXPECT_TRUE(StateDump::read("owned").is_null());
    StateDump::remove("processWide");
}

} // namespace
} // namespace sd
