#pragma once

namespace sd {

// The engine's clocks. Game time is scaled by timeScale (0 stops it); real time is not.
// Inside fixedUpdate and physics callbacks, deltaTime reads the fixed step, as game code expects.
class Time {
public:
    static float time();                 // game time since start, seconds
    static float deltaTime();            // scaled frame time (fixed step inside a fixed step)
    static float unscaledDeltaTime();    // real frame time
    static float unscaledTime();         // real time of the current frame
    static float realtimeSinceStartup(); // the sum of real frame times: virtual in headless runs
    static float fixedTime();            // game time of the current or last fixed step
    static float fixedDeltaTime();
    // The fixed step's length in real time (fixedDeltaTime / timeScale): what a fixed-step routine that must
    // not slow down with the time scale advances by. 0 while time stands still.
    static float fixedUnscaledDeltaTime();
    static void setFixedDeltaTime(float seconds); // clamped to [0.0001, 1]
    static float timeScale();
    static void setTimeScale(float scale); // negative values read as 0
    static float maximumDeltaTime();       // a frame never advances game time by more than this
    static int frameCount();
    static bool inFixedStep();

    // Engine side: the frame loop drives the clocks.
    static void reset();
    static void beginFrame(float realDelta);
    // The fixed steps due this frame; each call to takeFixedStep consumes one and returns false when none is
    // left.
    static bool takeFixedStep();
    static void endFixedStep();
};

} // namespace sd
