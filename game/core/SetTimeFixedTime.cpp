/*
 * Sets the global physics step on enabling and again in start, so a value set in between is
 * overridden.
 */
#include "game/core/SetTimeFixedTime.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace sd {

SD_COMPONENT(SetTimeFixedTime);

namespace {
constexpr float step = 0.01666667f;
}

void SetTimeFixedTime::onEnable() { Time::setFixedDeltaTime(step); }

void SetTimeFixedTime::start() { Time::setFixedDeltaTime(step); }

} // namespace sd
