// Saving a map of 500 objects: all records in one read and one write of the map's object file, against one
// read-modify-write of the whole file per record. Both leave the same bytes (checked before timing); the
// ratio of their times is printed at the end.
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "game/editor/GameDataEditorMode.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using sd::GameDataEditorMode;
using sd::ObjectMapInfo;

constexpr int objects = 500;
// mapText() spells this number out in the file name it reads, so the two have to change together
// for the byte check in main to look at the map being saved.
constexpr int mapId = 7;

std::vector<ObjectMapInfo> mapObjects(float shift) {
    std::vector<ObjectMapInfo> list;
    for (int i = 1; i <= objects; ++i) {
        ObjectMapInfo record;
        record.idObject = i;
        record.idClassified = i % 16;
        record.isExist = true;
        record.objectmap = sd::ObjectMap::BOTH_SCALE_ROTATE;
        record.posObject = {float(i) * 1.5f + shift, float(i % 40) - 7.25f, 0};
        record.rotObject = {0, 0, float(i % 90)};
        record.scaleObject = {1.25f, 0.75f, 1};
        record.posChild1 = {2, 0, 0};
        record.posChild5 = {2, 1.5f, 0};
        record.sawRotate = 1;
        record.quatRotate = -1;
        list.push_back(record);
    }
    return list;
}

// A map saved once before; each timed save moves every object.
void resetMap() { GameDataEditorMode::WriteLevelEditorMapData(mapObjects(0), mapId); }

void saveRecordByRecord(const std::vector<ObjectMapInfo>& list) {
    for (const ObjectMapInfo& record : list)
        GameDataEditorMode::WriteLevelMapEditor(record, mapId);
}

void saveBatched(const std::vector<ObjectMapInfo>& list) {
    GameDataEditorMode::WriteLevelMapEditorBatch(list, mapId);
}

std::string mapText() { return sd::DataDir::readText("/LevelEditorMap7.json").value_or(""); }

void recordByRecord(benchmark::State& state) {
    std::vector<ObjectMapInfo> moved = mapObjects(3);
    for (auto _ : state) {
        state.PauseTiming();
        // Put back outside the timed span, so every save finds the unshifted records and has to
        // change them all; a second iteration would otherwise rewrite values already stored.
        resetMap();
        state.ResumeTiming();
        saveRecordByRecord(moved);
    }
}

void batched(benchmark::State& state) {
    std::vector<ObjectMapInfo> moved = mapObjects(3);
    for (auto _ : state) {
        state.PauseTiming();
        resetMap();
        state.ResumeTiming();
        saveBatched(moved);
    }
}

BENCHMARK(recordByRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(batched)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// Keeps the best real time per benchmark, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also passes aggregate rows such as mean and median;
            // only measured runs may compete for the best time.
            if (run.run_type != Run::RT_Iteration) continue;
            // The accumulated time covers the whole run, so the batched run's five saves are
            // divided down to one.
            double seconds = run.real_accumulated_time / double(run.iterations);
            // The library appends settings such as "/iterations:1" to the name; cutting at the
            // first slash leaves the plain function name that main looks up, and lets repetitions
            // share one entry.
            std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
            auto [it, added] = best.emplace(name, seconds);
            if (!added && seconds < it->second) it->second = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> best;
};

} // namespace

int main(int argc, char** argv) {
    // mkdtemp overwrites the X's in place, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "sd-bench-map-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(pattern.data());
    sd::DataDir::set(dir);
    sd::Log::setPrintLevel(sd::LogLevel::Warning);

    std::vector<ObjectMapInfo> moved = mapObjects(3);
    resetMap();
    saveRecordByRecord(moved);
    std::string oneByOne = mapText();
    // Both ways must start from the same stored map, or the batched save would begin with records
    // already moved.
    resetMap();
    saveBatched(moved);
    if (mapText() != oneByOne) {
        std::fprintf(stderr, "the batched save wrote other bytes than the record-by-record one\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    // A benchmark filter on the command line can leave either one out, and then there is no ratio
    // to print.
    if (reporter.best.count("recordByRecord") && reporter.best.count("batched"))
        std::printf("save of %d objects: batched is %.1fx faster than one read-modify-write per record\n",
                    objects, reporter.best["recordByRecord"] / reporter.best["batched"]);
    return 0;
}
