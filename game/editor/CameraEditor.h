#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// Switches the editor's three extra views on and off together.
class CameraEditor : public Component {
public:
    static inline Ref<CameraEditor> instance;

    Ref<GameObject> cam1, cam2, cam3;

    static void reflect(Fields<CameraEditor>& f) {
        f.field("cam1", &CameraEditor::cam1)
            .field("cam2", &CameraEditor::cam2)
            .field("cam3", &CameraEditor::cam3);
    }

    void SetCam(bool flag);

    void awake() override;
    void onDestroy() override;
};

} // namespace sd
