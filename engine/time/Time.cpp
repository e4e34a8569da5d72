/*
 * Keeps game, real and physics time in one process-wide set of clocks. beginFrame adds a frame's
 * duration, and takeFixedStep then spends the gathered game time one physics step at a time until
 * too little is left. Each step taken must be closed with endFixedStep, because deltaTime returns
 * the fixed step until then.
 */
#include "engine/time/Time.h"

#include "engine/platform/Clock.h"

#include <algorithm>

namespace sd {
namespace {

struct Clocks {
    double time = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double fixedAccumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};

Clocks clock;
constexpr float maxDelta = 1.f / 3.f;

} // namespace

float Time::time() { return float(clock.time); }
float Time::deltaTime() { return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime; }
float Time::unscaledDeltaTime() { return clock.unscaledDeltaTime; }
float Time::unscaledTime() { return float(clock.unscaledTime); }
float Time::realtimeSinceStartup() { return float(clock.unscaledTime); }
float Time::fixedTime() { return float(clock.fixedTime); }
float Time::fixedDeltaTime() { return clock.fixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() {
    // At scale 0.5 a 0.02 s step spans 0.04 real seconds; the test avoids dividing by zero while
    // time is frozen.
    return clock.timeScale > 0 ? clock.fixedDeltaTime / clock.timeScale : 0.f;
}
// The lower bound matters: a step of 0 would never use up the accumulator in takeFixedStep.
void Time::setFixedDeltaTime(float seconds) { clock.fixedDeltaTime = std::clamp(seconds, 0.0001f, 1.f); }
float Time::timeScale() { return clock.timeScale; }
void Time::setTimeScale(float scale) { clock.timeScale = std::max(0.f, scale); }
float Time::maximumDeltaTime() { return maxDelta; }
int Time::frameCount() { return clock.frameCount; }
bool Time::inFixedStep() { return clock.inFixedStep; }

void Time::reset() { clock = Clocks{}; }

void Time::beginFrame(float realDelta) {
    realDelta = std::max(0.f, realDelta);
    clock.unscaledDeltaTime = realDelta;
    clock.unscaledTime += realDelta;
    Clock::advance(realDelta); // a hand-driven clock moves with the frames
    // A 0.5 s frame at scale 1 moves game time by only a third of a second, which limits the
    // physics steps it causes; unscaled time gets the full 0.5.
    clock.deltaTime = std::min(realDelta, maxDelta) * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.fixedAccumulator += clock.deltaTime;
    ++clock.frameCount;
}

bool Time::takeFixedStep() {
    // A little slack so that 1/60 s frames with a 1/60 s step do not drift into skipped steps.
    if (clock.fixedAccumulator + 1e-7 < clock.fixedDeltaTime) return false;
    // The remainder carries over: 0.05 s with a 0.02 s step gives two steps and leaves 0.01.
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
    return true;
}

void Time::endFixedStep() { clock.inFixedStep = false; }

} // namespace sd
