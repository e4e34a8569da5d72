/*
 * Measures the wait for the online bonus in real seconds and holds its coin amount until
 * CreateNewReward draws another and restarts the wait.
 */
#include "game/screens/OnlineBonusController.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Singleton.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(OnlineBonusController);

void OnlineBonusController::awake() {
    if (!claimSingleton(instance, *this, true)) return;
    CreateNewReward();
}

void OnlineBonusController::onDestroy() {
    // A rejected duplicate passes through here as well and must not clear the reference to the
    // live controller.
    if (instance.get() == this) instance.reset();
}

void OnlineBonusController::CreateNewReward() {
    lastTimeGetReward = float(Clock::realSeconds());
    nextReward = Random::range(1000, 5000);
}

float OnlineBonusController::GetTimeLeft() const {
    return std::clamp(rewardDuration - (float(Clock::realSeconds()) - lastTimeGetReward), 0.f,
                      rewardDuration);
}

bool OnlineBonusController::canGetReward() const {
    return rewardDuration <= float(Clock::realSeconds()) - lastTimeGetReward;
}

} // namespace sd
