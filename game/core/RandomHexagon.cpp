/*
 * Scatters its direct children over the current level, turning each about the z axis; without a
 * current level it logs and moves nothing.
 */
#include "game/core/RandomHexagon.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"

namespace sd {

SD_COMPONENT(RandomHexagon);

void RandomHexagon::Reposition() {
    Level* level = GameController::instance ? GameController::instance->currentLevel.get() : nullptr;
    if (!level) {
        Log::warn("No current level to scatter '{}' in", gameObject().name());
        return;
    }
    for (Transform* piece : transform().children()) {
        // A bound's x is its minimum and its y the maximum: the default xBound gives -20 to 20.
        piece->setLocalPosition({Random::range(level->xBound.x, level->xBound.y),
                                 Random::range(level->yBound.x, level->yBound.y), 0});
        piece->setLocalEulerAngles({0, 0, Random::range(0.f, 360.f)});
    }
}

} // namespace sd
