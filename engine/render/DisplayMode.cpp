#include "engine/render/DisplayMode.h"

#include "engine/platform/Log.h"

namespace sd {
namespace {

struct State {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    int revision = 0;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void DisplayMode::set(bool fullscreen, int width, int height) {
    State& s = state();
    if (width < 320 || height < 240) {
        Log::warn("display: window size {} x {} is too small; keeping {} x {}", width, height, s.width,
                  s.height);
        width = s.width;
        height = s.height;
    }
    if (s.fullscreen == fullscreen && s.width == width && s.height == height) return;
    s = State{fullscreen, width, height, s.revision + 1};
}

bool DisplayMode::fullscreen() { return state().fullscreen; }
int DisplayMode::width() { return state().width; }
int DisplayMode::height() { return state().height; }
int DisplayMode::revision() { return state().revision; }

} // namespace sd
