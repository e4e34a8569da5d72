// Cost of one engine frame with 1,000 objects of 3 components each, against a plain loop doing the same
// per-component work over the same data.
#include "engine/scene/Scene.h"

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace sd;

namespace {

constexpr int objectCount = 1000;
constexpr int componentsPerObject = 3;

// The same small piece of work in both runs: advance a value and move the object a little.
struct Mover : Component {
    float phase = 0;
    void update() override {
        phase += Time::deltaTime();
        transform().setLocalPosition(transform().localPosition() + Vector3{phase * 1e-3f, 0, 0});
    }
};

struct PlainMover {
    float phase = 0;
    Vector3* position = nullptr;
};

void EngineFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < objectCount; ++i) {
        GameObject& o = GameObject::create("o");
        for (int c = 0; c < componentsPerObject; ++c)
            o.addComponent<Mover>();
    }
    engine.frame(1.f / 60.f);
    for (auto _ : state)
        engine.frame(1.f / 60.f);
    state.counters["components"] = objectCount * componentsPerObject;
}

void PlainLoop(benchmark::State& state) {
    std::vector<Vector3> positions(objectCount);
    std::vector<PlainMover> movers(objectCount * componentsPerObject);
    for (std::size_t i = 0; i < movers.size(); ++i)
        movers[i].position = &positions[i / componentsPerObject];
    float dt = 1.f / 60.f;
    for (auto _ : state) {
        for (PlainMover& m : movers) {
            m.phase += dt;
            *m.position = *m.position + Vector3{m.phase * 1e-3f, 0, 0};
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.counters["components"] = objectCount * componentsPerObject;
}

} // namespace

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
