#pragma once
// The platform the game runs on headless, for benchmarks that drive scenes in-process: a player store in a
// temporary folder (without the timed interstitial, which would stop the clock), null audio, and the
// off-screen software renderer at a chosen size. One per program.
#include "engine/audio/AudioDevice.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/LaunchArguments.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace sd::bench {

constexpr float frameSeconds = 1.f / 60.f;

struct HeadlessGame {
    explicit HeadlessGame(int width = 1280, int height = 720) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        folder = std::filesystem::temp_directory_path() / ("sd-bench-" + std::to_string(::getpid()));
        DataDir::set(folder);
        Prefs::open(folder / "prefs.db");
        Prefs::setFloat("Ads_TimeShowAdsSpam", 100000);
        AudioDevice::open(AudioDevice::Output::Null);
        RendererSettings settings;
        settings.window = {width, height, true};
        renderer.emplace(settings);
    }
    ~HeadlessGame() {
        renderer.reset();
        AudioDevice::close();
        Prefs::close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::optional<Renderer> renderer;
};

// Loads the gameplay scene of `level` and runs frames until the doll stands ready to launch; false when
// it never does.
inline bool readyGameplay(Engine& engine, int level) {
    Random::seed(7);
    LaunchArguments::current().scene = "gameplay";
    LaunchArguments::current().level = level;
    engine.scenes().loadNow("gameplay");
    for (int i = 0; i < 600; ++i) {
        if (GameController::instance && GameController::instance->State() == GAMESTATE::PREGAME_READY)
            return true;
        engine.frame(frameSeconds);
    }
    return false;
}

} // namespace sd::bench
