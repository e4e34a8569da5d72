/*
 * Fades the widget on the same object, if there is one, between two alpha values.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace sd {

SD_COMPONENT(TweenAlpha);

void TweenAlpha::reflect(Fields<TweenAlpha>& f) {
    f.inherit<UITweener>();
    f.field("from", &TweenAlpha::from, "0..1");
    f.field("to", &TweenAlpha::to, "0..1");
}

void TweenAlpha::apply(float eased) {
    // The clamp keeps alpha in range when eased passes 1.
    if (auto* w = getComponent<UIWidget>()) w->alpha = Mathf::clamp01(from + (to - from) * eased);
}

} // namespace sd
