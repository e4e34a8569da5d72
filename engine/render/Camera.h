#pragma once

#include "engine/render/RenderImage.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"

#include <memory>

namespace sd {

// An orthographic view of the x-y plane. Screen positions are canvas pixels (origin top left, y down) of
// the 1920 x 1080 canvas, or pixels of the target image when the camera has one.
class Camera : public Component {
public:
    float orthographicSize = 5;                   ///< Half the view height, world units.
    float depth = 0;                              ///< Cameras draw from lowest to highest depth.
    Color backgroundColor = Color::hex(0x8ECAE6); ///< Fills the view first; alpha 0 keeps what is below.
    LayerMask cullingMask = ~0u;                  ///< Objects on the mask's layers are drawn.
    std::shared_ptr<RenderImage> targetImage;     ///< Renders there instead of the screen when set.

    static void reflect(Fields<Camera>& f) {
        f.field("orthographicSize", &Camera::orthographicSize, "half the view height, world units")
            .field("depth", &Camera::depth, "lower draws first")
            .field("backgroundColor", &Camera::backgroundColor)
            .field("cullingMask", &Camera::cullingMask, "bit per layer");
    }

    // The camera tagged "MainCamera" in the active scene, else the lowest-depth enabled one; null if none.
    static Camera* main();

    // Width over height of the view.
    float aspect() const;
    // The view in screen pixels: the canvas, or the target image.
    Rect viewRect() const;
    bool draws(int layer) const { return cullingMask.contains(layer); }

    Vector2 worldToScreen(Vector3 world) const { return worldToViewport(world, viewRect()); }
    // A point of the plane z = 0.
    Vector3 screenToWorld(Vector2 screen) const { return viewportToWorld(screen, viewRect()); }
    // The same mappings for any viewport rectangle (its aspect replaces the camera's).
    Vector2 worldToViewport(Vector3 world, Rect viewport) const;
    Vector3 viewportToWorld(Vector2 point, Rect viewport) const;

    // Renders this camera once into a new image of that size (map screenshots). Empty without a renderer.
    Image renderTo(int width, int height);
};

} // namespace sd
