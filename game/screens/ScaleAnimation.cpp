/*
 * Restarts a scale tween each time the object is enabled, using the object's own tween when none
 * is assigned.
 */
#include "game/screens/ScaleAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TweenScale.h"

namespace sd {

SD_COMPONENT(ScaleAnimation);

void ScaleAnimation::reflect(Fields<ScaleAnimation>& f) {
    f.field("Button", &ScaleAnimation::Button, "scale tween; the object's own when unset");
}

void ScaleAnimation::onEnable() {
    // A tween found here is kept in Button, so later enables skip the lookup.
    if (!Button)
        if (auto* own = getComponent<TweenScale>()) Button = Ref<TweenScale>(*own);
    if (!Button) return;
    Button->duration = duration;
    Button->resetToBeginning();
    Button->playForward();
}

} // namespace sd
