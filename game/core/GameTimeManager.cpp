/*
 * Switches the engine clock between normal, slow and stopped. slowTime starts a routine that
 * lowers the time scale and the physics step together, waits, and then calls normalTime to restore
 * both. Sound listeners hear of a change through OnGameTimeChange, which is raised only while the
 * game controller reports SIMULATING.
 */
#include "game/core/GameTimeManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"

namespace sd {

SD_COMPONENT(GameTimeManager);

Ref<GameTimeManager> GameTimeManager::instance;

void GameTimeManager::reflect(Fields<GameTimeManager>& f) {
    f.field("globalTime", &GameTimeManager::globalTime, "normal time scale")
        .field("slowAmount", &GameTimeManager::slowAmount, "time-scale factor of slow motion")
        .field("fixedDeltaTime", &GameTimeManager::fixedDeltaTime, "physics step at normal speed, seconds");
}

void GameTimeManager::awake() {
    if (!claimSingleton(instance, *this)) return;
    StateDump::add("timeScale", [] { return Json(Time::timeScale()); });
}

// Sets the physics step before any speed change has been asked for.
void GameTimeManager::start() { Time::setFixedDeltaTime(fixedDeltaTime); }

bool GameTimeManager::simulating() const {
    return GameController::instance && GameController::instance->State() == GAMESTATE::SIMULATING;
}

void GameTimeManager::normalTime() {
    Time::setTimeScale(globalTime);
    Time::setFixedDeltaTime(fixedDeltaTime);
    if (simulating()) OnGameTimeChange(globalTime);
}

void GameTimeManager::slowTime(float time) {
    // Without this the older routine would wake first and call normalTime in the middle of the new
    // slow motion.
    if (cSlow != 0) stopRoutine(cSlow);
    cSlow = startRoutine(slowRoutine(time));
    // The sound factor is gentler than the clock: pitches drop to 0.75, not 0.5.
    if (simulating()) OnGameTimeChange(slowAmount * 1.5f);
}

// Leaves the physics step alone and raises no event; a later normalTime sets the clock going
// again.
void GameTimeManager::StopTime() { Time::setTimeScale(0); }

Routine GameTimeManager::slowRoutine(float time) {
    Time::setTimeScale(globalTime * slowAmount);
    // A shorter step at the lower scale keeps the physics at 60 steps per real second.
    Time::setFixedDeltaTime(fixedDeltaTime * slowAmount);
    // The wait counts game time, so at half speed a `time` of 1 lasts about two real seconds.
    co_await waitSeconds(time);
    normalTime();
}

} // namespace sd
