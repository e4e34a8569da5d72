#pragma once

#include "game/core/GameTypes.h"

namespace sd {

// Process-wide choices that a scene load carries from one scene to the next.
class GameData {
public:
    // Whether the gameplay scene plays a level template or a player's map; set before loading it.
    static GameMode gameMode;
};

} // namespace sd
