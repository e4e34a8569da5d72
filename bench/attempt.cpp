// A whole headless attempt, as `stuntdoll --headless` plays it from a script (attempt-script.json): the level
// comes up, Space is held 0.55 s to launch at full power, and frames run until the results. Measured from the end of the first
// frame (start-up excluded) on levels 0, 7 and 19, on foot and on the two heaviest vehicles. "speed" is
// game-clock seconds per wall second; "ratio" is the whole frame's cost over what Box2D's own steps of the
// same bodies took in the same frames (Box2D times its steps itself).
#include "app/lib/GameHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace sd;

// A fresh player's store per attempt, in a folder of its own.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sd-bench-attempt-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

const Folder& folder() {
    static Folder f;
    return f;
}

void BM_HeadlessAttempt(benchmark::State& state) {
    const int level = int(state.range(0)), vehicle = int(state.range(1));
    double clock = 0, wall = 0, work = 0, box2d = 0;
    long frames = 0;
    for (auto _ : state) {
        // A fresh player every time, so each attempt starts from the same store.
        std::filesystem::path data = folder().path / ("data-" + std::to_string(frames));
        Options options;
        options.headless = true;
        options.dataDir = data.string();
        options.seed = 0;
        options.scene = "gameplay";
        options.level = level;
        options.vehicle = vehicle;
        options.script = SD_BENCH_DIR "/attempt-script.json";
        GameHost host(options);
        // The script's closing line would come between the benchmark's rows.
        std::ostringstream quiet;
        std::streambuf* shown = std::cout.rdbuf(quiet.rdbuf());
        int code = host.run();
        std::cout.rdbuf(shown);
        if (code != 0) {
            state.SkipWithError("the attempt did not reach its results");
            return;
        }
        Json t = host.timing().summary();
        auto* physics = Engine::instance().scenes().active().findSystem<PhysicsWorld>();
        if (!physics) {
            state.SkipWithError("the gameplay scene has no physics world");
            return;
        }
        int after = t["frames"].get<int>() - 1;
        clock += t["clockSecondsAfterFirstFrame"].get<double>();
        wall += t["wallSecondsAfterFirstFrame"].get<double>();
        work += t["frameMs"]["mean"].get<double>() * 1e-3 * after;
        box2d += physics->box2dStepSeconds();
        frames += after;
        state.SetIterationTime(t["wallSecondsAfterFirstFrame"].get<double>());
        std::filesystem::remove_all(data);
    }
    state.counters["speed"] = clock / wall;
    state.counters["frame_us"] = work / double(frames) * 1e6;
    state.counters["box2d_us"] = box2d / double(frames) * 1e6;
    state.counters["ratio"] = work / box2d;
    state.counters["frames"] = double(frames) / double(state.iterations());
}
// Vehicles 7 and 8 are the school bus and the armoured car, the heaviest of the pool; -1 is on foot.
BENCHMARK(BM_HeadlessAttempt)
    ->ArgsProduct({{0, 7, 19}, {-1, 7, 8}})
    ->ArgNames({"level", "vehicle"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
