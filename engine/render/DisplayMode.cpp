/*
 * Keeps one process-wide request for full screen and window size, which set replaces as a whole
 * and the getters read. The revision rises by one per real change, so a reader compares it with
 * the last number it handled.
 */
#include "engine/render/DisplayMode.h"

#include "engine/platform/Log.h"

namespace sd {
namespace {

struct Requested {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    int revision = 0;
};

Requested& requested() {
    static Requested s;
    return s;
}

} // namespace

void DisplayMode::set(bool fullscreen, int width, int height) {
    Requested& s = requested();
    if (width < 320 || height < 240) {
        Log::warn("display: window size {} x {} is too small; keeping {} x {}", width, height, s.width,
                  s.height);
        // Only the size is refused, the full-screen choice still counts: set(true, 100, 100) on
        // the defaults requests full screen at 1280 x 720.
        width = s.width;
        height = s.height;
    }
    if (s.fullscreen == fullscreen && s.width == width && s.height == height) return;
    s = Requested{fullscreen, width, height, s.revision + 1};
}

bool DisplayMode::fullscreen() { return requested().fullscreen; }
int DisplayMode::width() { return requested().width; }
int DisplayMode::height() { return requested().height; }
int DisplayMode::revision() { return requested().revision; }

} // namespace sd
