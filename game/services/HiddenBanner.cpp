/*
 * Registers the component; its behaviour is written inline in the class.
 */
#include "game/services/HiddenBanner.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(HiddenBanner);

} // namespace sd
