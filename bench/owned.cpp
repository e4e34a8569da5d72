// Ownership tests on a long owned-item list (50,000 stored entries, as a damaged or edited store may
// hold) against the same tests on the two entries of a fresh install: the ratio is what the list's
// length costs. The shop asks once per row, about a hundred times when two lists open.
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/progress/PlayerPersistentData.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct World {
    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sd-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        sd::Prefs::open(dir / "prefs.db");
        player = &sd::GameObject::create("PlayerPersistentData").addComponent<sd::PlayerPersistentData>();
    }
    ~World() {
        sd::Prefs::close();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    sd::Engine engine;
    sd::PlayerPersistentData* player = nullptr;
};

World& world() {
    static World instance;
    return instance;
}

void openTwoShopLists(benchmark::State& state, const std::string& stored) {
    sd::Prefs::setString("ShopItemOwned", stored);
    for (auto _ : state) {
        int owned = 0;
        for (int i = 0; i < 100; ++i)
            owned += world().player->hasShopItem("PROP" + std::to_string(i), i);
        owned += int(world().player->listShopItemOwned().size());
        benchmark::DoNotOptimize(owned);
    }
}

void freshList(benchmark::State& state) { openTwoShopLists(state, "LEVEL0-DOLL0"); }

void longDamagedList(benchmark::State& state) {
    std::string stored;
    for (int i = 0; i < 50'000; ++i)
        stored += "PROP" + std::to_string(i % 25'000) + "-";
    openTwoShopLists(state, stored);
}

} // namespace

BENCHMARK(freshList)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(longDamagedList)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
