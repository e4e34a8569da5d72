/*
 * Slows the whole game to a tenth when awake runs.
 */
#include "game/core/SetTime.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace sd {

SD_COMPONENT(SetTime);

void SetTime::awake() { Time::setTimeScale(0.1f); }

} // namespace sd
