/*
 * Writes the blend of from and to into the colour of the widget on the same object, and does
 * nothing when there is none.
 */
#include "engine/ui/TweenColor.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace sd {

SD_COMPONENT(TweenColor);

void TweenColor::reflect(Fields<TweenColor>& f) {
    f.inherit<UITweener>();
    f.field("from", &TweenColor::from, "colour");
    f.field("to", &TweenColor::to, "colour");
}

void TweenColor::apply(float eased) {
    if (auto* w = getComponent<UIWidget>()) w->color = Color::lerp(from, to, eased);
}

} // namespace sd
