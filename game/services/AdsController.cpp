/*
 * Registers the gameplay countdown as a scene component; its behaviour comes from AdsCountdown.
 */
#include "game/services/AdsController.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(AdsController);

} // namespace sd
