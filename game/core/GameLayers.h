#pragma once

// The game's physics layers. Content names them ("layer": "Doll", {"allBut": ["Doll"]}); the names are
// given to the engine's layer table at start-up.
namespace sd::GameLayers {

constexpr int Doll = 8;    // the doll's body parts; the doll's own ground mask leaves them out
constexpr int Placers = 9; // prop placers, which the player's touch picks
constexpr int Replay = 30; // the recorded attempt's sprites, which only the replay camera draws

} // namespace sd::GameLayers
