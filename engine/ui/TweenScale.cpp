/*
 * Replaces the object's local scale with a blend of from and to, which are therefore absolute
 * scales, not factors on the current one.
 */
#include "engine/ui/TweenScale.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace sd {

SD_COMPONENT(TweenScale);

void TweenScale::reflect(Fields<TweenScale>& f) {
    f.inherit<UITweener>();
    f.field("from", &TweenScale::from, "local scale");
    f.field("to", &TweenScale::to, "local scale");
}

void TweenScale::apply(float eased) { transform().setLocalScale(Vector3::lerp(from, to, eased)); }

} // namespace sd
