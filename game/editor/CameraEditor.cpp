/*
 * Switches three optional cameras together and keeps one shared instance.
 */
#include "game/editor/CameraEditor.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace sd {

SD_COMPONENT(CameraEditor);

void CameraEditor::SetCam(bool flag) {
    for (const Ref<GameObject>& cam : {cam1, cam2, cam3})
        if (cam) cam->setActive(flag);
}

void CameraEditor::awake() {
    if (!instance) instance = Ref<CameraEditor>(*this);
}

void CameraEditor::onDestroy() {
    // Only the registered instance clears the reference; destroying a duplicate leaves it alone.
    if (instance.get() == this) instance = nullptr;
}

} // namespace sd
