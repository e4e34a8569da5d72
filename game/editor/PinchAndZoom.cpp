/*
 * Drives the editor camera from pointer, touch and wheel input. The pan area is worked out once in
 * awake; after that, update notes the world point at a press, shifts the camera during the hold to
 * keep that point under the pointer, and applies zoom last. Pans are limited by ClampCamera, zoom
 * by the two size limits.
 */
#include "game/editor/PinchAndZoom.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/EditorPointer.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(PinchAndZoom);

void PinchAndZoom::reflect(Fields<PinchAndZoom>& f) {
    f.field("bg", &PinchAndZoom::bg, "background picture; its size gives the pan area")
        .field("cameraMain", &PinchAndZoom::cameraMain)
        .field("zoomOutMin", &PinchAndZoom::zoomOutMin, "smallest orthographic size")
        .field("zoomOutMax", &PinchAndZoom::zoomOutMax, "largest orthographic size")
        .field("isZoom", &PinchAndZoom::isZoom, "pan and zoom allowed")
        .field("panelGridLevel", &PinchAndZoom::panelGridLevel, "map list panel")
        .field("panelMapName", &PinchAndZoom::panelMapName, "map name panel")
        .field("panelName", &PinchAndZoom::panelName, "naming panel");
}

void PinchAndZoom::setIsZoom(bool on) {
    if (instance) instance->isZoom = on;
}

void PinchAndZoom::awake() {
    // The first component to wake stays the instance, and onDestroy clears it only if it is that
    // one.
    if (!instance) instance = Ref<PinchAndZoom>(*this);
    Vector3 centre = transform().position();
    Vector2 half;
    if (bg) {
        Vector3 scale = bg->transform().lossyScale();
        half = {bg->size().x * scale.x / 2, bg->size().y * scale.y / 2};
    }
    // With the centre at 0 and a half width of 50, the fraction 0.8 gives -40 to 40.
    minXmap = centre.x - panAreaFraction * half.x;
    maxXmap = centre.x + panAreaFraction * half.x;
    minYmap = centre.y - panAreaFraction * half.y;
    maxYmap = centre.y + panAreaFraction * half.y;
}

void PinchAndZoom::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// A positive increment zooms in, because a smaller orthographic size shows less of the world.
void PinchAndZoom::zoom(float increment) {
    if (!cameraMain) return;
    float size = cameraMain->orthographicSize - increment;
    if (size < zoomOutMin)
        size = zoomOutMin;
    else if (size > zoomOutMax)
        size = zoomOutMax;
    cameraMain->orthographicSize = size;
}

// Keeps the whole view inside the area, not just its centre. With x from -40 to 40, size 10 and
// aspect 2, w is 20, so a target x of 35 becomes 20.
Vector3 PinchAndZoom::ClampCamera(Vector3 target) const {
    float h = cameraMain ? cameraMain->orthographicSize : 0;
    float w = cameraMain ? h * cameraMain->aspect() : 0;
    if (target.x < minXmap + w)
        target.x = minXmap + w;
    else if (target.x > maxXmap - w)
        target.x = maxXmap - w;
    if (target.y < minYmap + h)
        target.y = minYmap + h;
    else if (target.y > maxYmap - h)
        target.y = maxYmap - h;
    target.z = -10;
    return target;
}

bool PinchAndZoom::idle() const {
    for (const Ref<GameObject>& panel : {panelGridLevel, panelMapName, panelName})
        if (panel && panel->activeInHierarchy()) return true;
    return !isZoom;
}

void PinchAndZoom::update() {
    if (idle() || !cameraMain) return;
    Transform& cameraTransform = cameraMain->transform();
    EditorPointer::Phase phase = EditorPointer::phase();
    if (phase == EditorPointer::Phase::Press) {
        touchStart = EditorPointer::worldPoint();
        // True blocks panning until the release, even if the pointer leaves the control meanwhile.
        isDrag = EditorPointer::onUI() || EditorPointer::hitsAny(EditorPointer::pick(touchStart), stopNames);
        Log::debug("Is drag {}", isDrag);
    } else if (phase == EditorPointer::Phase::Hold) {
        if (!isDrag) {
            Vector3 now = EditorPointer::worldPoint();
            // Pressed at x 3 and now at x 5, the camera moves by -2, which brings 3 back under the
            // pointer; touchStart therefore stays fixed during the hold.
            Vector3 target =
                cameraTransform.position() + Vector3{touchStart.x - now.x, touchStart.y - now.y, 0};
            cameraTransform.setPosition(ClampCamera(target));
        }
    } else if (phase == EditorPointer::Phase::Release) {
        isDrag = false;
    }
    if (Input::touchCount() == 2) {
        Touch a = Input::getTouch(0), b = Input::getTouch(1);
        float now = Vector2::distance(a.position, b.position);
        // Subtracting each finger's delta gives its previous position. A gap growing from 90 to
        // 100 zooms by 3.
        float before = Vector2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        zoom((now - before) * 0.3f);
    }
    zoom(Input::mouseScrollDelta().y * 10);
}

} // namespace sd
