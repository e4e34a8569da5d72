#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UIPointerHandler.h"

namespace sd {

class ReplayPlayer;

// The free camera's gestures on the replay's screen (its widget covers the view behind the controls): a drag
// pans, the mouse wheel or a two-finger pinch zooms. Using them switches the replay to the free camera.
class ReplayCameraPad : public Component, public UIPointerHandler {
public:
    Ref<ReplayPlayer> player;
    /// Zoom factor per wheel notch.
    float wheelZoom = 1.15f;

    static void reflect(Fields<ReplayCameraPad>& f);

    void update() override;
    void onPointerDrag(const UIPointer& pointer) override;
};

} // namespace sd
