// The main() of every test program: tests never need a display or a sound card, however they are started
// (ctest, or a developer running one binary), so the null back ends are chosen unless told otherwise; and
// every test starts from the same process-wide state.
#include "support/ProcessStateReset.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new sd::test::ProcessStateReset);
    return RUN_ALL_TESTS();
}
