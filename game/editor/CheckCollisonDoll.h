#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <array>
#include <string_view>

namespace sd {

class CheckCollision;

// The doll's drag: a press on the doll (its own collider and the doll's volume under the finger) drags the
// tracker found there, a selected one first.
class CheckCollisonDoll : public Component {
public:
    static constexpr std::array<std::string_view, 12> stopNames{
        "Item",          "Ruvavade",         "Button_Tab",    "Button_Realize",
        "Button_Delete", "Button_Duplicate", "Button_Rotate", "PanelMapname",
        "PanelName",     "Rotate",           "Scale",         "SliderChangeOrtho"};

    Vector3 mousePos;
    /// The tracker it drags.
    Ref<CheckCollision> objectCollision;

    static void reflect(Fields<CheckCollisonDoll>&) {}

    void OnMouse1();
    void OnMouse3();
    void update() override;
};

} // namespace sd
