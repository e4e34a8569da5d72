/*
 * Turns the scenes' cameras into one presented frame and reads pixels back on request. A frame
 * picks its target, clears it, draws the cameras by depth, runs the overlays on the canvas and
 * presents. Cameras with a target image go through renderCamera in the same loop, which borrows
 * the SDL renderer and puts its target and clip back afterwards. capture() depends on what the
 * last renderFrame left behind: the off-screen surface when headless, otherwise the frame texture.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/WorldPainter.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sd {
namespace {

Renderer* current = nullptr;

// Keeps the render target and clip of whoever is drawing, for renders nested in a frame.
class TargetScope {
public:
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)),
          clipped_(SDL_RenderIsClipEnabled(renderer)) {
        // The clip is read before the target changes, and the destructor restores the target
        // before the clip, so the saved clip lands on the target it came from.
        SDL_RenderGetClipRect(renderer, &clip_);
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    ~TargetScope() {
        SDL_SetRenderTarget(renderer_, previous_);
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    SDL_Rect clip_{};
    bool clipped_;
};

} // namespace

Renderer::Renderer(const RendererSettings& settings)
    : window_(settings.window), sprites_(window_.sdlRenderer()),
      text_(window_.sdlRenderer(), settings.fontFolder), canvas_(window_.sdlRenderer(), sprites_, text_) {
    // The members are already built here, and throwing destroys them, but ~Renderer does not run
    // for a half-built object, so `current` still names the first renderer.
    if (current) throw std::logic_error("Only one Renderer may exist at a time");
    current = this;
    sprites_.loadDirectory(settings.spriteFolder.empty() ? contentPath("sprites") : settings.spriteFolder);
}

Renderer::~Renderer() {
    // Members are destroyed after this body, so the window and its SDL renderer still exist when
    // the texture goes.
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    current = nullptr;
}

Renderer& Renderer::instance() {
    if (!current) throw std::logic_error("No Renderer exists");
    return *current;
}

bool Renderer::exists() { return current != nullptr; }

SDL_Texture* Renderer::frameTarget() {
    if (window_.headless()) return nullptr; // the off-screen surface keeps the frame by itself
    Vector2 size = window_.pixelSize();
    // A resized window gets a new texture, and the pixels of the last captured frame go with the
    // old one. After a failed creation the pointer is null, so the next captured frame tries
    // again.
    if (!frameTexture_ || int(size.x) != frameWidth_ || int(size.y) != frameHeight_) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        frameWidth_ = int(size.x);
        frameHeight_ = int(size.y);
        frameTexture_ =
            SDL_CreateTexture(window_.sdlRenderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              std::max(frameWidth_, 1), std::max(frameHeight_, 1));
        if (!frameTexture_) Log::warn("No frame texture ({}); captures read the screen", SDL_GetError());
    }
    return frameTexture_;
}

void Renderer::renderFrame(const std::vector<Scene*>& scenes, bool forCapture) {
    SDL_Renderer* renderer = window_.sdlRenderer();
    // The detour costs a full-screen copy, a large share of a software renderer's frame.
    SDL_Texture* target = forCapture ? frameTarget() : nullptr;
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, nullptr);

    std::vector<Camera*> cameras;
    for (Scene* scene : scenes)
        for (Camera* camera : scene->findObjectsOfType<Camera>())
            cameras.push_back(camera);
    // A stable sort keeps cameras of equal depth in the order of their scenes and of the search
    // within each.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    Rect viewport = window_.canvasViewport();
    // When the first camera on the screen fills all of it with an opaque background, clearing to that
    // colour draws the background: a software renderer clears far quicker than it fills.
    auto onScreen = std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetImage; });
    Vector2 frame = target ? Vector2{float(frameWidth_), float(frameHeight_)} : window_.pixelSize();
    const bool coversFrame = viewport.x <= 0 && viewport.y <= 0 && viewport.x + viewport.width >= frame.x &&
                             viewport.y + viewport.height >= frame.y;
    // If the viewport leaves bars around it, the clear stays black and the camera fills only its
    // own area; clearing to its colour would paint the bars as well.
    Camera* clearedFor =
        onScreen != cameras.end() && coversFrame && (*onScreen)->backgroundColor.a >= 1 ? *onScreen : nullptr;
    Color clear = clearedFor ? clearedFor->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(renderer, colorByte(clear.r), colorByte(clear.g), colorByte(clear.b), 255);
    SDL_RenderClear(renderer);

    for (Camera* camera : cameras) {
        if (camera->targetImage) {
            RenderImage& image = *camera->targetImage;
            // This happens in the middle of the frame, which can go on because renderCamera
            // restores the target and clip. On failure the previous image is replaced by an empty
            // one.
            image.image = renderCamera(*camera, image.width, image.height);
        } else {
            drawCamera(*camera, viewport, camera == clearedFor);
        }
    }
    // Besides setting the scale, this drops clips left from an earlier frame, so the overlays
    // start unclipped.
    canvas_.setViewport(viewport);
    for (auto& overlay : overlays_)
        overlay(canvas_);
    // An overlay may have left a clip pushed, which must not cut what follows.
    SDL_RenderSetClipRect(renderer, nullptr);

    if (target) {
        // The texture has to stop being the target before it can be the source of a copy.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    hasFrame_ = window_.headless() || forCapture;
}

void Renderer::drawCamera(Camera& camera, Rect viewport, bool backgroundDrawn) {
    SDL_Renderer* renderer = window_.sdlRenderer();
    // Rounds outward to whole pixels: x 10.4 with width 99.2 ends at 109.6, so the clip runs from
    // 10 to 110 and is 100 wide.
    int x0 = int(std::floor(viewport.x)), y0 = int(std::floor(viewport.y));
    SDL_Rect clip{x0, y0, int(std::ceil(viewport.x + viewport.width)) - x0,
                  int(std::ceil(viewport.y + viewport.height)) - y0};
    SDL_RenderSetClipRect(renderer, &clip);
    Color bg = camera.backgroundColor;
    if (bg.a > 0 && !backgroundDrawn) {
        // An opaque background replaces what is there: no blending, which a software renderer pays per pixel.
        SDL_SetRenderDrawBlendMode(renderer, bg.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), colorByte(bg.a));
        SDL_RenderFillRect(renderer, &clip);
    }

    struct Item {
        Renderable* renderable;
        float z;
    };
    std::vector<Item> items;
    for (Renderable* r : camera.gameObject().scene().findObjectsOfType<Renderable>())
        if (camera.draws(r->gameObject().layer())) items.push_back({r, r->transform().position().z});
    // The instance id settles the last ties, so the unstable std::sort gives the same order every
    // frame and equal sprites do not flicker over each other.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.renderable->sortingOrder() != b.renderable->sortingOrder())
            return a.renderable->sortingOrder() < b.renderable->sortingOrder();
        if (a.z != b.z) return a.z > b.z;
        return a.renderable->instanceId() < b.renderable->instanceId();
    });
    WorldPainter painter(renderer, sprites_, camera, viewport);
    for (const Item& item : items)
        item.renderable->draw(painter);
    SDL_RenderSetClipRect(renderer, nullptr);
}

Image Renderer::renderCamera(Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::warn("Cannot render camera \"{}\" into {} x {} pixels", camera.gameObject().name(), width,
                  height);
        return {};
    }
    SDL_Renderer* renderer = window_.sdlRenderer();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::warn("Cannot create a {} x {} render image: {}", width, height, SDL_GetError());
        return {};
    }
    Image image;
    {
        // The inner block ends the scope before the texture is destroyed, so the renderer is never
        // left aimed at a dead target. The pixels must be read inside it, while the texture is
        // still the target.
        TargetScope scope(renderer, texture);
        // Starting from transparent black leaves alpha 0 wherever neither the background nor a
        // renderable draws.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer);
        // The target was cleared to transparent, not to the camera's colour, so the background
        // still has to be drawn.
        drawCamera(camera, {0, 0, float(width), float(height)}, false);
        image = readPixels(width, height);
    }
    SDL_DestroyTexture(texture);
    return image;
}

Image Renderer::capture() {
    if (!hasFrame_) return {};
    TargetScope scope(window_.sdlRenderer(), window_.headless() ? nullptr : frameTexture_);
    Vector2 size = window_.pixelSize();
    // The texture's own size is used because the window may have been resized since the frame was
    // drawn.
    if (!window_.headless() && frameTexture_) size = {float(frameWidth_), float(frameHeight_)};
    return readPixels(int(size.x), int(size.y));
}

Image Renderer::readPixels(int width, int height) {
    // The null rectangle below reads the whole current target, so the caller must set that target
    // first and pass its exact size; the image has room for no more.
    Image image(width, height);
    if (SDL_RenderReadPixels(window_.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(),
                             image.pitch()) != 0) {
        Log::warn("Cannot read rendered pixels: {}", SDL_GetError());
        return {};
    }
    return image;
}

} // namespace sd
