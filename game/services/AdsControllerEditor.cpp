/*
 * Registers the map editor's countdown as a scene component; its behaviour comes from
 * AdsCountdown.
 */
#include "game/services/AdsControllerEditor.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(AdsControllerEditor);

} // namespace sd
