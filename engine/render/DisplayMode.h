#pragma once

namespace sd {

// The player's choice of full screen and window size on desktop, handed from the settings to the window,
// which applies a change before its next frame (Window::applyDisplayMode). Headless runs only remember it.
// Sizes are screen points; one below 320 x 240 is refused with a log line.
class DisplayMode {
public:
    static void set(bool fullscreen, int width, int height);
    static bool fullscreen();
    static int width();
    static int height();
    // Goes up with every change, so the window sees whether it has applied the latest.
    static int revision();
};

} // namespace sd
