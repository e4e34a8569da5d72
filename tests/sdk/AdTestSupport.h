/*
 * Supplies the ad tests with short timings and a loop that waits for results from a worker thread.
 * The functions are inline so that several test sources can include them.
 */
#pragma once

#include "engine/scene/Engine.h"
#include "engine/sdk/AdSettings.h"

#include <chrono>
#include <functional>
#include <thread>

namespace sd::test {

// Runs frames until `done` holds, giving the ad worker thread real time between frames; false after 3 s.
inline bool runUntil(Engine& engine, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The condition is tested first, so a result already present needs no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.frame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A rate of 1 fills every load and 0 fills none, which keeps tests predictable; the short delay
// still makes the result arrive from the worker.
inline AdSourceSettings quickSource(float fillRate = 1) {
    AdSourceSettings s;
    s.fillRate = fillRate;
    s.loadDelay = 0.005f;
    s.appKey = "testkey1";
    s.units[AdFormat::Interstitial] = {"inter-low", "inter-medium", "inter-high"};
    s.units[AdFormat::Rewarded] = {"reward-low", "reward-medium", "reward-high"};
    return s;
}

inline AdPlaybackSettings shortPlayback() {
    AdPlaybackSettings p;
    p.interstitialLength = 1;
    p.rewardedLength = 2;
    return p;
}

} // namespace sd::test
