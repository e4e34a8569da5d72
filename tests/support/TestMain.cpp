// The main() of every test program: tests never need a display or a sound card, however they are started
// (ctest, or a developer running one binary), so the null back ends are chosen unless told otherwise.
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Every test starts from the random state of a fresh process (the Mersenne Twister's default seed), so what
// it draws does not depend on which tests ran before it, in a shuffled run as much as alone.
class FreshRandomPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { sd::Random::seed(5489); }
};

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Real time and the calendar move only when a test moves them.
    sd::Clock::setManual(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRandomPerTest);
    return RUN_ALL_TESTS();
}
