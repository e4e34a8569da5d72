#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace sd {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string scene;
    std::optional<int> level;
    std::optional<int> map; ///< With --scene gameplay: the player's map to play.
    std::optional<int> doll;
    std::optional<int> vehicle;
    std::optional<int> kit;
    std::string adsFill;
    std::string consentRegion;
    std::optional<int> frames;
    std::string script;
    std::string exportGif; ///< After the run: a GIF of the last attempt written here.
    std::string timing;    ///< After the run: its start-up, frame-time and memory figures written here.
    /// Instead of playing: write map ID to FILE, or add the map in FILE as a new map.
    std::optional<std::pair<int, std::string>> exportMap;
    std::string importMap;
};

// Parses the command line; returns an exit code when the program should stop at once (--help, errors).
std::optional<int> parseOptions(int argc, char** argv, Options& options);

} // namespace sd
