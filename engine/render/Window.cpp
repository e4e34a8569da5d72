/*
 * Sets up the output and maps the reference canvas onto it. The constructor tries a window unless
 * headless is asked for, and otherwise draws into a surface in memory; a null sdlWindow_ marks
 * that case for the other methods. Coordinates pass through letterbox(), fed with output pixels
 * for drawing and with window points for the conversions. handleEvent() reduces SDL events to one
 * focus flag, and applyDisplayMode() acts only on a new revision.
 */
#include "engine/render/Window.h"

#include "engine/platform/Log.h"
#include "engine/render/DisplayMode.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#ifdef __linux__
#include <sched.h>
#endif

namespace sd {
namespace {

// Mesa's software rasteriser (llvmpipe) starts one thread per core it may run on. On two cores the
// scheduler now and then wakes both on one core and leaves the other idle, and that frame takes as long as
// on one thread (8 ms frames at 1080p become 15 ms). With more threads than cores each frame's tiles are
// shared out finer and a late thread costs little. One core gains nothing from more threads. Only llvmpipe
// reads the variable; the user's own wins.
void spreadSoftwareRasterizer() {
#ifdef __linux__
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
    // Two or three usable cores get 4 threads; from four up nothing is set. The last argument, 0,
    // keeps a value already in the environment.
    if (int n = CPU_COUNT(&cores); n >= 2 && n < 4) setenv("LP_NUM_THREADS", "4", 0);
#endif
}

} // namespace

Window::Window(const WindowSettings& settings) {
    if (settings.headless || !openWindow(settings)) openOffscreen(settings.width, settings.height);
}

// The renderer goes before the window or surface it draws on, and the video subsystem last.
Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::openWindow(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("Cannot start SDL video ({}); rendering off-screen", SDL_GetError());
        return false;
    }
    // Set before the later steps can fail, so the destructor ends the subsystem even after falling
    // back off-screen.
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Has to come before the renderer is created, so that the driver finds the variable when it
    // starts.
    spreadSoftwareRasterizer();
    sdlWindow_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdlWindow_) {
        Log::error("Cannot open a window ({}); rendering off-screen", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::info("No accelerated renderer ({}); using the software renderer", SDL_GetError());
        renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::error("Cannot create a renderer for the window ({}); rendering off-screen", SDL_GetError());
        // The member must be null after a failure, since headless(), size() and the event handling
        // go by it.
        SDL_DestroyWindow(sdlWindow_);
        sdlWindow_ = nullptr;
        return false;
    }
    return true;
}

void Window::openOffscreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    // Nothing can be drawn without it, and there is nothing left to fall back to.
    if (!renderer_)
        throw std::runtime_error(std::string("Cannot create an off-screen renderer: ") + SDL_GetError());
}

Vector2 Window::size() const {
    if (!sdlWindow_) return pixelSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow_, &w, &h);
    return {float(w), float(h)};
}

Vector2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

namespace {
// The smaller ratio fits both sides. An area of 1280 x 1024 gives min(0.667, 0.948), so 1280 x 720
// is used, with bars of 152 above and below.
Rect letterbox(Vector2 area) {
    float scale = std::min(area.x / Window::canvasSize.x, area.y / Window::canvasSize.y);
    Vector2 used = Window::canvasSize * scale;
    return {(area.x - used.x) / 2, (area.y - used.y) / 2, used.x, used.y};
}
} // namespace

Rect Window::canvasViewport() const { return letterbox(pixelSize()); }

Vector2 Window::canvasToWindow(Vector2 canvas) const {
    Rect box = letterbox(size());
    return {box.x + canvas.x * box.width / canvasSize.x, box.y + canvas.y * box.height / canvasSize.y};
}

// Undoes canvasToWindow(). Points on the bars land outside the canvas: in a 1280 x 1024 window, y
// = 0 gives (0 - 152) * 1080 / 720 = -228. An area without size gives the origin instead of
// dividing by zero.
Vector2 Window::windowToCanvas(Vector2 window) const {
    Rect box = letterbox(size());
    if (box.width <= 0 || box.height <= 0) return {};
    return {(window.x - box.x) * canvasSize.x / box.width, (window.y - box.y) * canvasSize.y / box.height};
}

void Window::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        setFocused(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setFocused(true);
        break;
    case SDL_WINDOWEVENT:
        if (!sdlWindow_ || event.window.windowID != SDL_GetWindowID(sdlWindow_)) break;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            setFocused(false);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 event.window.event == SDL_WINDOWEVENT_RESTORED)
            setFocused(true);
        break;
    default:
        break;
    }
}

// Several events may report the same change, such as minimising and losing focus; listeners hear
// of it once, with focused_ already updated.
void Window::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusChanged(focused);
}

void Window::applyDisplayMode() {
    if (!sdlWindow_ || displayRevision_ == DisplayMode::revision()) return;
    // Stored before the attempt, so a refused full screen is reported once per change and not at
    // each call.
    displayRevision_ = DisplayMode::revision();
    if (DisplayMode::fullscreen()) {
        if (SDL_SetWindowFullscreen(sdlWindow_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::warn("display: full screen is not available: {}", SDL_GetError());
        return;
    }
    // Full screen is left first, so that size and position apply to the ordinary window.
    SDL_SetWindowFullscreen(sdlWindow_, 0);
    SDL_SetWindowSize(sdlWindow_, DisplayMode::width(), DisplayMode::height());
    SDL_SetWindowPosition(sdlWindow_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

} // namespace sd
