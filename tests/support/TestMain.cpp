// The main() of every test program: tests never need a display or a sound card, however they are started
// (ctest, or a developer running one binary), so the null back ends are chosen unless told otherwise.
#include "engine/platform/Clock.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Real time and the calendar move only when a test moves them.
    sd::Clock::setManual(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
