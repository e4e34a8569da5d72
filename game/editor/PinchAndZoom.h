#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <array>
#include <string_view>

namespace sd {

class Camera;
class SpriteRenderer;

// The editor camera's pan (one finger or the mouse) and zoom (two fingers or the wheel), inside the pan area
// given by the background picture. Stands still while a gesture runs (`isZoom` false) or a panel is open.
class PinchAndZoom : public Component {
public:
    // A press on one of these pans nothing.
    static constexpr std::array<std::string_view, 8> stopNames{
        "Item",           "Ruvavade",      "Button_Tab",       "Button_Rotate",
        "Button_Realize", "Button_Delete", "Button_Duplicate", "SliderChangeOrtho"};
    /// The pan area is this fraction of the background's half size around the camera's first position.
    static constexpr float panAreaFraction = 2 / 2.5f;

    static inline Ref<PinchAndZoom> instance;

    /// The background picture; its size gives the pan area.
    Ref<SpriteRenderer> bg;
    Ref<Camera> cameraMain;
    /// The world point under the pointer at the press.
    Vector3 touchStart;
    /// Orthographic size limits.
    float zoomOutMin = 1;
    float zoomOutMax = 200;
    /// Pan and zoom allowed.
    bool isZoom = true;
    /// While any of these is active the camera does nothing.
    Ref<GameObject> panelGridLevel, panelMapName, panelName;
    /// The press landed on a control, so the hold does not pan.
    bool isDrag = false;
    float minXmap = 0, maxXmap = 0, minYmap = 0, maxYmap = 0;

    static void reflect(Fields<PinchAndZoom>& f);

    // Sets isZoom on the instance, if there is one.
    static void setIsZoom(bool on);

    void zoom(float increment);
    Vector3 ClampCamera(Vector3 target) const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    bool idle() const;
};

} // namespace sd
