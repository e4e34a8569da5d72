#pragma once

#include <optional>
#include <string>

namespace sd {

// What the command line asked for at launch, for the game code that acts on it (development runs).
struct LaunchArguments {
    std::string scene;        ///< Scene to start in; empty = the game's first scene.
    std::optional<int> level; ///< Level template to play when starting in the gameplay scene.
    // Doll, vehicle and kit ids of the first attempt when starting in the gameplay scene.
    std::optional<int> doll;
    std::optional<int> vehicle;
    std::optional<int> kit;
    std::string adsFill =
        ""; ///< The ad stand-ins fill "always", "never" or "seeded"; empty = their settings.
    /// Where the consent stand-in places the device: "eea" (the consent form on first start) or "other";
    /// empty = its settings.
    std::string consentRegion = "";

    static LaunchArguments& current() {
        static LaunchArguments arguments;
        return arguments;
    }
};

} // namespace sd
