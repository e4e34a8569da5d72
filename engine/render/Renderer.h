#pragma once

#include "engine/render/Image.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"

#include <filesystem>
#include <functional>
#include <vector>

struct SDL_Texture;

namespace sd {

class Camera;
class Scene;

struct RendererSettings {
    WindowSettings window;
    std::filesystem::path spriteFolder; ///< Sprite definitions; empty = content/sprites.
    std::filesystem::path fontFolder = TextRenderer::defaultFontDirectory();
};

// Draws frames: every enabled camera's view of its scene (by camera depth), then the overlay painters
// on the canvas, then presents. Exactly one lives at a time.
class Renderer {
public:
    explicit Renderer(const RendererSettings& settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer& instance();
    static bool exists();

    Window& window() { return window_; }
    SpriteLibrary& sprites() { return sprites_; }
    TextRenderer& text() { return text_; }
    Canvas2D& canvas() { return canvas_; }

    // Draws and presents one frame. In a window the frame goes straight to the screen, unless `forCapture`:
    // then it is drawn off-screen and copied, so capture() can read it back (a shown frame cannot be).
    void renderFrame(const std::vector<Scene*>& scenes, bool forCapture = false);
    // Painters run every frame after the cameras, in the order added, in canvas pixels.
    void addOverlay(std::function<void(Canvas2D&)> painter) { overlays_.push_back(std::move(painter)); }

    // The last frame as presented, output pixels; empty before the first frame, and in a window unless that
    // frame was drawn for capture.
    Image capture();
    // One rendering of the camera into a new image of that size.
    Image renderCamera(Camera& camera, int width, int height);

private:
    SDL_Texture* frameTarget();
    // `backgroundDrawn`: the frame was cleared to the camera's background already.
    void drawCamera(Camera& camera, Rect viewport, bool backgroundDrawn);
    Image readPixels(int width, int height);

    Window window_;
    SpriteLibrary sprites_;
    TextRenderer text_;
    SdlCanvas canvas_;
    std::vector<std::function<void(Canvas2D&)>> overlays_;
    SDL_Texture* frameTexture_ = nullptr; // window mode: frames for capture are drawn here
    int frameWidth_ = 0, frameHeight_ = 0;
    bool hasFrame_ = false; // the last frame can be read back
};

} // namespace sd
