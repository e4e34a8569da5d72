/*
 * Asks the facade for the start-up app-open ad, or does nothing when no facade exists.
 */
#include "game/services/CheckAOA.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/PelmoraBridge.h"

namespace sd {

SD_COMPONENT(CheckAOA);

void CheckAOA::start() {
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->ShowAppOpen();
}

} // namespace sd
