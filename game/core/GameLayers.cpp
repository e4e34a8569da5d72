/*
 * Names the game's physics layers as static initialisation runs, stopping at the first define that
 * returns false.
 */
#include "game/core/GameLayers.h"

#include "engine/scene/Layers.h"

namespace sd {
namespace {

[[maybe_unused]] const bool named = Layers::define(GameLayers::Doll, "Doll") &&
                                    Layers::define(GameLayers::Placers, "Placers") &&
                                    Layers::define(GameLayers::Replay, "Replay");

} // namespace
} // namespace sd
