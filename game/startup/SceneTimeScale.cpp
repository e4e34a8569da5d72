/*
 * Applies the field once, in start(); changing it afterwards does nothing by itself.
 */
#include "game/startup/SceneTimeScale.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace sd {

SD_COMPONENT(SceneTimeScale);

void SceneTimeScale::start() { Time::setTimeScale(timeScale); }

} // namespace sd
