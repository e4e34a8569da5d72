/*
 * Aims the position tween at the dialog's resting place and restarts it each time the object is
 * enabled.
 */
#include "game/screens/DialogAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TweenPosition.h"

namespace sd {

SD_COMPONENT(DialogAnimation);

void DialogAnimation::reflect(Fields<DialogAnimation>& f) {
    f.field("Dialog", &DialogAnimation::Dialog, "position tween, taken from the object itself");
}

void DialogAnimation::onEnable() {
    // A tween that is already assigned is kept; the object's own is looked up only when there is
    // none.
    if (!Dialog)
        if (auto* own = getComponent<TweenPosition>()) Dialog = Ref<TweenPosition>(*own);
    if (!Dialog) return;
    if (!place_) place_ = transform().localPosition();
    // For a resting y of 50 the tween runs from 850 down to 50.
    Dialog->from = *place_ + Vector3{0, drop, 0};
    Dialog->to = *place_;
    Dialog->duration = duration;
    Dialog->resetToBeginning();
    Dialog->playForward();
}

} // namespace sd
