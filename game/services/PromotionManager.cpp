/*
 * Registers the promotion banner's component, whose methods are all inline.
 */
#include "game/services/PromotionManager.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(PromotionManager);

} // namespace sd
