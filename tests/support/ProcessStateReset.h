#pragma once

#include <functional>
#include <gtest/gtest.h>

namespace sd::test {

// Puts the process-wide state back before every test, so no test passes or fails by the order it runs in:
// the random generator's seed, input, the template cache, the state dump's owned keys, the clocks, the
// language, and whatever a test program adds (the game's static instances and process-wide values).
class ProcessStateReset : public ::testing::EmptyTestEventListener {
public:
    // A reset of a test program's own; call it from a static initialiser of that program.
    static bool add(std::function<void()> reset);

    void OnTestStart(const ::testing::TestInfo& info) override;
};

} // namespace sd::test
