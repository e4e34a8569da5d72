#include "support/ProcessStateReset.h"

#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Random.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

#include <random>
#include <vector>

namespace sd::test {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

bool ProcessStateReset::add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void ProcessStateReset::OnTestStart(const ::testing::TestInfo&) {
    Random::seed(std::mt19937_64::default_seed); // as a fresh process starts
    Input::reset();
    Resources::clearCache();
    StateDump::clearOwned();
    Time::reset();
    // Real time and the calendar move only when a test moves them.
    Clock::reset();
    Clock::setManual(true);
    Locale::setOverride("");
    for (const std::function<void()>& reset : resets())
        reset();
}

} // namespace sd::test
