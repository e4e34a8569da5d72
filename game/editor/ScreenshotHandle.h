#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class Camera;

// Takes a map's picture: frames the editor camera on a box, renders it off screen and stores the PNG.
class ScreenshotHandle : public Component {
public:
    /// Half the view height used for a box without width or height (a map without objects), world units.
    static constexpr float emptyBoxHalfSize = 10;

    static inline Ref<ScreenshotHandle> instance;

    /// The editor camera; this object's when empty.
    Ref<Camera> mainCamera;
    /// The UI, hidden while the picture is taken.
    Ref<GameObject> canvas;

    static void reflect(Fields<ScreenshotHandle>& f);

    // The orthographic size that shows a box of w × h in a picture of width × height.
    static float sizeFor(float w, float h, int width, int height);

    // False when nothing could be rendered or stored.
    bool ScreenShot(int width, int height, int level, float boundXmin, float boundXmax, float boundYmin,
                    float boundYmax);

    void awake() override;
    void onDestroy() override;
};

} // namespace sd
