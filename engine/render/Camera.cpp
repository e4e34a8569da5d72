/*
 * Maps between world units and pixels for an orthographic camera, and picks the scene's main one.
 * Both mappings scale by viewport height over view height and flip y, so they must change
 * together.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(Camera);

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    std::vector<Camera*> cameras = Engine::instance().scenes().active().findObjectsOfType<Camera>();
    for (Camera* camera : cameras)
        if (camera->gameObject().compareTag("MainCamera")) return camera;
    // On equal depth the first camera found wins, as min_element keeps the earliest.
    auto lowest = std::min_element(cameras.begin(), cameras.end(),
                                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return lowest == cameras.end() ? nullptr : *lowest;
}

Rect Camera::viewRect() const {
    if (targetImage) return {0, 0, float(targetImage->width), float(targetImage->height)};
    return {0, 0, Window::canvasSize.x, Window::canvasSize.y};
}

float Camera::aspect() const {
    Rect view = viewRect();
    // A view without height counts as square, which avoids dividing by zero.
    return view.height > 0 ? view.width / view.height : 1.f;
}

Vector2 Camera::worldToViewport(Vector3 world, Rect viewport) const {
    Vector3 local = transform().rotation().inverse() * (world - transform().position());
    float unitsHigh = 2 * orthographicSize;
    // With orthographicSize 5 and a viewport 1080 high this is 108, so a point one unit above the
    // camera lands at y = 540 - 108 = 432. A size of 0 or less puts every point at the centre.
    float pixelsPerUnit = unitsHigh > 0 ? viewport.height / unitsHigh : 0.f;
    return {viewport.x + viewport.width / 2 + local.x * pixelsPerUnit,
            viewport.y + viewport.height / 2 - local.y * pixelsPerUnit};
}

Vector3 Camera::viewportToWorld(Vector2 point, Rect viewport) const {
    // Falls back to 1, not 0, because this scale is a divisor below.
    float pixelsPerUnit = orthographicSize > 0 ? viewport.height / (2 * orthographicSize) : 1.f;
    Vector3 local{(point.x - viewport.x - viewport.width / 2) / pixelsPerUnit,
                  (viewport.y + viewport.height / 2 - point.y) / pixelsPerUnit, 0};
    Vector3 world = transform().rotation() * local + transform().position();
    return {world.x, world.y, 0};
}

Image Camera::renderTo(int width, int height) {
    if (!Renderer::exists()) {
        Log::warn("Camera \"{}\" cannot render an image: no renderer", gameObject().name());
        return {};
    }
    return Renderer::instance().renderCamera(*this, width, height);
}

} // namespace sd
