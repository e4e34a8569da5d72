// What recording an attempt for its replay costs. The same attempt (a level of the pack, seeded, launched at
// full power on foot) runs in the real gameplay scene twice in the same process, once without the replay
// recorder and once recording every step, for the same number of steps; "ratio" is recorded over bare time
// per step (CPU time of the game's thread), the median over the pairs of runs, so a burst of other programs
// on a shared machine during one pair does not decide it ("ratio_of_sums" is the plain quotient). The two
// runs must end in the same state (score and every sprite's place), or the benchmark fails: recording must
// not change the attempt. BM_NinetySeconds records a whole 90-second run of the level (the doll and every
// hazard moving on past the attempt's end) and reports the recording's size against the 64 MB bound (while
// recording, at its peak while finishing, and once finished), and what it would be if every sprite on screen
// changed at every step.
#include "HeadlessGame.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/replay/ReplayRecorder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace sd;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using bench::frameSeconds;

// The gameplay scene of `level`, launched; with or without its recorder.
class Attempt {
public:
    Attempt(int level, bool record) {
        bench::readyGameplay(engine_, level);
        GameObject* replay = engine_.scenes().active().findObject("Replay");
        recorder_ = replay ? replay->getComponent<ReplayRecorder>() : nullptr;
        if (recorder_) recorder_->followAttempts = false;
        // The baseline keeps the replay screen in the scene (its widgets cost the UI walk either way) and
        // only leaves the recorder idle.
        if (!record) recorder_ = nullptr;
        engine_.frame(frameSeconds);
        if (GameController::instance) GameController::instance->startSimulate(1);
        if (recorder_) recorder_->begin();
    }
    ~Attempt() {
        if (recorder_) recorder_->end();
    }
    // Closes the recording (its samples are sorted into their tracks) and gives it.
    std::shared_ptr<const ReplayRecording> finish() {
        if (!recorder_) return nullptr;
        recorder_->end();
        recorder_ = nullptr;
        return ReplayRecorder::last();
    }

    bool ready() const { return GameController::instance && (!recorder_ || recorder_->current()); }
    // CPU seconds of this thread spent in `steps` frames of one physics step each (other programs on a busy
    // machine disturb it less than wall time).
    double run(int steps) {
        double start = threadSeconds();
        for (int i = 0; i < steps; ++i)
            engine_.frame(frameSeconds);
        return threadSeconds() - start;
    }
    const ReplayRecording* recording() const { return recorder_ ? recorder_->current() : nullptr; }
    // The score and every sprite's world place, folded into one number.
    double endState() {
        double sum = double(GameController::instance->score.totalScore);
        int k = 0;
        for (SpriteRenderer* s : engine_.scenes().active().findObjectsOfType<SpriteRenderer>()) {
            Vector3 p = s->transform().position();
            sum += double(p.x) * (1 + k % 7) + double(p.y) * (1 + k % 5);
            ++k;
        }
        return sum;
    }
    std::size_t spritesOnScreen() {
        return engine_.scenes().active().findObjectsOfType<SpriteRenderer>().size();
    }

private:
    Engine engine_;
    ReplayRecorder* recorder_ = nullptr;
};

bench::HeadlessGame& platform() {
    static bench::HeadlessGame game;
    return game;
}

void BM_RecordingCostPerStep(benchmark::State& state) {
    platform();
    const int level = int(state.range(0));
    const int steps = int(state.range(1));
    double bare = 0, recorded = 0;
    std::size_t bytes = 0;
    bool recordedFirst = false;
    std::vector<double> ratios;
    for (auto _ : state) {
        // Interleaved, each first in turn, so a slow stretch of the machine or the order hits both alike.
        double bareRun = 0, recordedRun = 0, bareEnd = 0, recordedEnd = 0;
        auto runBare = [&] {
            Attempt a(level, false);
            bareRun = a.run(steps);
            bareEnd = a.endState();
        };
        auto runRecorded = [&] {
            Attempt a(level, true);
            if (!a.ready()) return false;
            recordedRun = a.run(steps);
            recordedEnd = a.endState();
            bytes = a.recording()->bytes();
            return a.recording()->stepCount() == steps;
        };
        if (!recordedFirst) runBare();
        if (!runRecorded()) {
            state.SkipWithError("the recorder did not come up or did not record one step per frame");
            return;
        }
        if (recordedFirst) runBare();
        recordedFirst = !recordedFirst;
        if (bareEnd != recordedEnd) {
            state.SkipWithError("the recorded attempt ended differently from the bare one");
            return;
        }
        bare += bareRun;
        recorded += recordedRun;
        ratios.push_back(recordedRun / bareRun);
        state.SetIterationTime(recordedRun / double(steps));
    }
    state.counters["bare_us_per_step"] = bare / double(steps) / double(state.iterations()) * 1e6;
    state.counters["recorded_us_per_step"] = recorded / double(steps) / double(state.iterations()) * 1e6;
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_of_sums"] = recorded / bare;
    state.counters["recording_MB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_RecordingCostPerStep)
    ->Args({0, 900})
    ->Args({19, 900})
    ->Args({20, 900})
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_NinetySeconds(benchmark::State& state) {
    platform();
    const int level = int(state.range(0));
    constexpr int steps = 90 * 60;
    for (auto _ : state) {
        Attempt a(level, true);
        if (!a.ready()) {
            state.SkipWithError("the gameplay scene or its recorder did not come up");
            return;
        }
        a.run(steps);
        const ReplayRecording* r = a.recording();
        state.counters["recording_MB"] = double(r->bytes()) / (1 << 20);
        state.counters["finishing_MB"] = double(r->bytesWhileFinishing()) / (1 << 20);
        state.counters["steps"] = r->stepCount();
        state.counters["truncated"] = r->truncated() ? 1 : 0;
        state.counters["sprites"] = double(a.spritesOnScreen());
        state.counters["tracks"] = double(r->tracks().size());
        state.counters["particles"] = double(r->particles().size());
        state.counters["particle_looks"] = double(r->particleLooks().size());
        // Finishing sorts the samples into their tracks, in the frame the attempt ends.
        const double finishStart = threadSeconds();
        std::shared_ptr<const ReplayRecording> finished = a.finish();
        state.counters["finish_ms"] = (threadSeconds() - finishStart) * 1e3;
        state.counters["finished_MB"] = double(finished->bytes()) / (1 << 20);
        state.counters["all_moving_MB"] =
            double(a.spritesOnScreen() * steps * (sizeof(ReplaySpriteSample) + sizeof(ReplaySpriteStyle))) /
            (1 << 20);
    }
}
BENCHMARK(BM_NinetySeconds)->Arg(0)->Arg(19)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
