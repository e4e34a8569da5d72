/*
 * Turns pointer callbacks into press, release and click events and shows the state on a target
 * widget. Pointer up and pointer cancel both end a press through release, which clears pressed_
 * before it raises anything. refreshLook derives the look from pressed_ and interactable, so it
 * has to run after either changes.
 */
#include "engine/ui/UIButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace sd {

SD_COMPONENT(UIButton);

void UIButton::reflect(Fields<UIButton>& f) {
    f.field("interactable", &UIButton::interactable, "reacts to presses");
    f.field("isCancel", &UIButton::isCancel, "Escape and the gamepad's B click it");
    f.field("target", &UIButton::target, "widget that shows the pressed look, this object's when empty");
    f.field("pressedScale", &UIButton::pressedScale, "scale factor while pressed");
    f.field("pressedTint", &UIButton::pressedTint, "multiplies the colour while pressed");
    f.field("disabledTint", &UIButton::disabledTint, "multiplies the colour while not interactable");
}

void UIButton::awake() {
    if (!target) target = Ref<UIWidget>(getComponent<UIWidget>());
    refreshLook();
}

void UIButton::setInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    if (!interactable && pressed_) release(false);
    refreshLook();
}

// Drops a held press silently: neither onRelease nor onClick is raised.
void UIButton::onDisable() {
    pressed_ = false;
    refreshLook();
}

void UIButton::onPointerDown(const UIPointer&) {
    if (!interactable) return;
    pressed_ = true;
    refreshLook();
    onPress();
}

void UIButton::onPointerUp(const UIPointer&, bool inside) {
    if (pressed_) release(inside);
}

void UIButton::onPointerCancel() {
    if (pressed_) release(false);
}

void UIButton::release(bool inside) {
    pressed_ = false;
    refreshLook();
    onRelease();
    // interactable is read after onRelease, so a handler that switches the button off also stops
    // the click.
    if (inside && interactable) onClick();
}

void UIButton::refreshLook() {
    UIWidget* w = target.get();
    if (!w) return;
    bool tinted = pressed_ || !interactable;
    // Captured once per tinted spell, so a button disabled while pressed tints its own colour: 1
    // goes to 0.85, then to 0.55, not to 0.85 * 0.55.
    if (tinted && !restColor_) restColor_ = w->color;
    if (restColor_)
        w->color = pressed_        ? *restColor_ * pressedTint
                   : !interactable ? *restColor_ * disabledTint
                                   : *restColor_;
    if (!tinted) restColor_.reset();

    Transform& t = w->transform();
    if (pressed_ && !restScale_) {
        restScale_ = t.localScale();
        t.setLocalScale(*restScale_ * pressedScale);
    } else if (!pressed_ && restScale_) {
        t.setLocalScale(*restScale_);
        restScale_.reset();
    }
}

} // namespace sd
