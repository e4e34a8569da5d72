/*
 * Registers the prop component, which adds nothing to its base type.
 */
#include "game/core/Prop.h"

#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(Prop);

} // namespace sd
