/*
 * Keeps a value from 0 to 1 and shows it as a fill amount and a thumb position. Pointer and key
 * input go through setByPlayer, which raises onValueChanged only if the clamped value differs;
 * setValue alone raises nothing, so code can set the slider without notifying listeners.
 */
#include "engine/ui/UISlider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(UISlider);

void UISlider::reflect(Fields<UISlider>& f) {
    f.field("fill", &UISlider::fill, "sprite filled horizontally to the value")
        .field("thumb", &UISlider::thumb, "child moved along the widget to the value")
        .field("steps", &UISlider::steps, "key and gamepad moves across the range")
        .field("value", &UISlider::value_, "0 to 1");
}

void UISlider::start() { setValue(value_); }

void UISlider::setValue(float value) {
    // NaN or an infinity keeps the previous value.
    value_ = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : value_;
    show();
}

void UISlider::step(int direction) {
    int n = std::max(1, steps);
    // Snap to the step grid so that repeated presses land on round values.
    float stepped = std::round(value_ * float(n)) + float(direction > 0 ? 1 : -1);
    // With 10 steps, 0.34 rounds to step 3, so up gives 0.4 and down 0.2; setValue clamps moves
    // past either end.
    setByPlayer(stepped / float(n));
}

void UISlider::setByPlayer(float value) {
    float before = value_;
    setValue(value);
    if (value_ != before) onValueChanged(value_);
}

void UISlider::onPointerDown(const UIPointer& p) { setFromPointer(p.position); }

void UISlider::onPointerDrag(const UIPointer& p) { setFromPointer(p.position); }

void UISlider::setFromPointer(Vector2 canvasPoint) {
    auto* widget = getComponent<UIWidget>();
    if (!widget) return;
    Rect r = widget->screenRect();
    if (r.width <= 0) return;
    setByPlayer((canvasPoint.x - r.x) / r.width);
}

void UISlider::show() {
    if (fill) fill->fillAmount = value_;
    auto* widget = getComponent<UIWidget>();
    if (thumb && widget) {
        Vector3 at = thumb->transform().localPosition();
        // Measured from the widget's middle: at width 200, a value of 0.75 puts the thumb at x 50.
        at.x = (value_ - 0.5f) * widget->size.x;
        thumb->transform().setLocalPosition(at);
    }
}

} // namespace sd
