#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UIPointerHandler.h"

namespace sd {

class UISprite;
class UIWidget;

// A horizontal slider over its object's widget: a press or a drag sets the value from where the pointer is
// across the widget; the focus navigation's left and right move it by one step. `fill` (a sprite filled
// horizontally) and `thumb` (a child placed along the widget) show the value.
class UISlider : public Component, public UIPointerHandler {
public:
    Ref<UISprite> fill;  ///< Its fill amount shows the value.
    Ref<UIWidget> thumb; ///< Moved along the widget to the value.
    int steps = 20;      ///< Key and gamepad moves: 1 / steps of the range per press.

    /// Raised with the new value whenever the player changes it.
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Shows `value` (clamped to [0, 1]) without raising onValueChanged.
    void setValue(float value);
    // One step left (−1) or right (+1), as the player.
    void step(int direction);

    void start() override;
    void onPointerDown(const UIPointer& p) override;
    void onPointerDrag(const UIPointer& p) override;

    static void reflect(Fields<UISlider>& f);

private:
    void setByPlayer(float value);
    void setFromPointer(Vector2 canvasPoint);
    void show();

    float value_ = 1;
};

} // namespace sd
