/*
 * Photographs a box of the editor scene and stores it as a level's PNG. ScreenShot borrows the
 * live editor camera, and puts its size, its position and the UI back before encoding, so a
 * failure to encode or store leaves the view as it was.
 */
#include "game/editor/ScreenshotHandle.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/GameDataEditorMode.h"

namespace sd {

SD_COMPONENT(ScreenshotHandle);

void ScreenshotHandle::reflect(Fields<ScreenshotHandle>& f) {
    f.field("mainCamera", &ScreenshotHandle::mainCamera, "the editor camera; this object's when empty")
        .field("canvas", &ScreenshotHandle::canvas, "the UI, hidden for the picture");
}

void ScreenshotHandle::awake() {
    if (!instance) instance = Ref<ScreenshotHandle>(*this);
    if (!mainCamera) mainCamera = getComponent<Camera>();
}

void ScreenshotHandle::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

float ScreenshotHandle::sizeFor(float w, float h, int width, int height) {
    if (w <= 0 && h <= 0) return emptyBoxHalfSize;
    // A box narrower than the picture is fitted by height: 4 × 6 in 200 × 100 gives 3. A wider one
    // is fitted by width: 10 × 2 gives 2.5, a view 10 wide.
    if (h > 0 && w / h <= float(width) / float(height)) return h / 2;
    return w * float(height) / float(width) / 2;
}

bool ScreenshotHandle::ScreenShot(int width, int height, int level, float boundXmin, float boundXmax,
                                  float boundYmin, float boundYmax) {
    if (!mainCamera || width <= 0 || height <= 0) return false;
    // Remembered so that a canvas that was already hidden is not switched on afterwards.
    bool canvasShown = canvas && canvas->activeSelf();
    if (canvasShown) canvas->setActive(false);
    Camera& camera = *mainCamera;
    Transform& t = camera.transform();
    float oldSize = camera.orthographicSize;
    Vector3 oldPosition = t.position();

    float w = boundXmax - boundXmin, h = boundYmax - boundYmin;
    // Centres on the box but keeps the camera's depth.
    t.setPosition({boundXmin + w / 2, boundYmin + h / 2, oldPosition.z});
    camera.orthographicSize = sizeFor(w, h, width, height);
    Image picture = camera.renderTo(width, height);

    camera.orthographicSize = oldSize;
    t.setPosition(oldPosition);
    if (canvasShown) canvas->setActive(true);

    std::vector<std::uint8_t> png = encodePng(picture);
    if (png.empty() || !GameDataEditorMode::WriteScreenShot(level, png)) {
        Log::warn("Map {}: no screenshot stored", level);
        return false;
    }
    return true;
}

} // namespace sd
