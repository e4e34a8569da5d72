/*
 * Gives the process-wide game mode its storage and its starting value, NORMAL.
 */
#include "game/core/GameData.h"

namespace sd {

GameMode GameData::gameMode = GameMode::NORMAL;

} // namespace sd
