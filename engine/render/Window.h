#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Event.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace sd {

struct WindowSettings {
    int width = 1280; ///< Window size in screen points, or the off-screen image size in pixels.
    int height = 720;
    bool headless = false; ///< Render into an off-screen image instead of a window.
    std::string title = "Stuntdoll";
};

// The output the game draws on: an SDL window with its renderer (accelerated when available), or an
// off-screen surface with SDL's software renderer when headless. The 1920 x 1080 reference canvas is
// letterboxed into it. The application owns the SDL event loop and passes window events to handleEvent.
class Window {
public:
    static constexpr Vector2 canvasSize{1920, 1080};

    // A window that cannot be opened falls back to off-screen rendering, with a log line.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool headless() const { return sdlWindow_ == nullptr; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Size in the coordinates of SDL mouse events (screen points; pixels when headless).
    Vector2 size() const;
    // Size of the drawable output in pixels (larger than size() on high-DPI screens).
    Vector2 pixelSize() const;
    // Where the canvas lands in output pixels: the largest 16:9 rectangle, centred.
    Rect canvasViewport() const;
    Vector2 canvasToWindow(Vector2 canvas) const;
    Vector2 windowToCanvas(Vector2 window) const;

    // False while the window has lost focus, is minimised or the app is in the background.
    bool hasFocus() const { return focused_; }
    // Raised with the new value whenever hasFocus changes.
    Event<bool> focusChanged;

    void handleEvent(const SDL_Event& event);
    // Takes up the latest DisplayMode (full screen, window size) when it changed; nothing when headless.
    void applyDisplayMode();

private:
    void setFocused(bool focused);
    bool openWindow(const WindowSettings& settings);
    void openOffscreen(int width, int height);

    SDL_Window* sdlWindow_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool focused_ = true;
    bool videoStarted_ = false;
    int displayRevision_ = 0;
};

} // namespace sd
