#pragma once

namespace sd {

// How smoothly the game runs: frames per second and the 99th percentile of the frame time over the last
// second of real time, for the frame-rate display and the `perf` state-dump key. The application records the
// real duration of every frame (headless runs record their fixed virtual frame).
class FrameStats {
public:
    static void record(float seconds);
    // Frames recorded in the last second of recorded time (fewer while the first second is not over).
    static int fps();
    // The frame time below which 99 % of the last second's frames stayed, in milliseconds; 0 before any.
    static float frameTimeP99Ms();

    // Whether the frame-rate display is drawn.
    static void setShown(bool shown);
    static bool shown();

    // Forgets every frame and hides the display (tests).
    static void reset();
};

} // namespace sd
