#include "app/lib/GameHost.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/LaunchArguments.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>

namespace sd {
namespace {

constexpr float headlessFrame = 1.f / 60.f;
constexpr const char* firstScene = "first";

std::atomic<bool> interrupted{false};
void onInterrupt(int) { interrupted = true; }

} // namespace

GameHost::GameHost(Options options) : options_(std::move(options)) {
    if (options_.headless) setenv("ALSOFT_DRIVERS", "null", 1);
    setUpPlatform();
    registerStateDump();
}

GameHost::~GameHost() { Prefs::close(); }

void GameHost::setUpPlatform() {
    std::filesystem::path dataDir =
        options_.dataDir.empty() ? DataDir::defaultPath() : std::filesystem::path(options_.dataDir);
    if (!DataDir::set(dataDir))
        Log::error("cannot use the data directory {}; progress will not be saved", dataDir.string());
    Prefs::open(dataDir / "prefs.db");
    // Headless runs are reproducible by default; a window game gets a fresh seed unless told otherwise.
    std::uint64_t seed = options_.seed.value_or(options_.headless ? 0 : std::random_device{}());
    Random::seed(seed);
    Log::info("data directory {}, seed {}", dataDir.string(), seed);
    LaunchArguments::current().scene = options_.scene;
    LaunchArguments::current().level = options_.level;
}

void GameHost::registerStateDump() {
    StateDump::add("scene", [this] { return Json(engine_.scenes().active().name()); });
    StateDump::add("frame", [] { return Json(Time::frameCount()); });
    StateDump::add("time", [] {
        return Json{{"timeScale", Time::timeScale()},
                    {"fixedDeltaTime", Time::fixedDeltaTime()},
                    {"time", Time::time()},
                    {"realtime", Time::realtimeSinceStartup()}};
    });
    StateDump::add("prefs", [] { return Json(Prefs::entries()); });
}

void GameHost::startFirstScene() {
    std::string scene = options_.scene.empty() ? firstScene : options_.scene;
    if (!engine_.scenes().loadNow(scene))
        Log::error("starting without a scene: '{}' could not be loaded", scene);
}

int GameHost::run() {
    startFirstScene();
    if (!options_.script.empty()) {
        ScriptRunner runner(*this, std::cout);
        return runner.runFile(options_.script);
    }
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    for (int frame = 0; !interrupted && (!options_.frames || frame < *options_.frames); ++frame)
        advanceFrame();
    return 0;
}

void GameHost::advanceFrame() { engine_.frame(headlessFrame); }

bool GameHost::key(std::string_view, bool) { return false; }

bool GameHost::touch(std::string_view, Vector2) { return false; }

void GameHost::click(Vector2) {}

std::optional<Vector2> GameHost::nodeCenter(std::string_view) { return std::nullopt; }

std::optional<Vector2> GameHost::textCenter(std::string_view) { return std::nullopt; }

bool GameHost::screenshot(const std::string&) { return false; }

} // namespace sd
