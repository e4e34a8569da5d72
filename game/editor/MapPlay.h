#pragma once

#include <string>

namespace sd {

// Starting a player's map in the gameplay scene, from the map list, the map-name panel or the command line.
class MapPlay {
public:
    MapPlay() = delete;

    // Why map `id` cannot be played, in words for the player; empty when it can.
    static std::string whyNotPlayable(int id);
    // The next gameplay scene plays map `id`.
    static void select(int id);
    // Selects map `id` and loads the gameplay scene; false (with a log line) when the map cannot be played.
    static bool start(int id);
};

} // namespace sd
