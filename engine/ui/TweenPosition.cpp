/*
 * Sets the object's local position to a blend of from and to, overwriting it outright, so a move
 * made elsewhere between calls is lost.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace sd {

SD_COMPONENT(TweenPosition);

void TweenPosition::reflect(Fields<TweenPosition>& f) {
    f.inherit<UITweener>();
    f.field("from", &TweenPosition::from, "local position, canvas pixels");
    f.field("to", &TweenPosition::to, "local position, canvas pixels");
}

void TweenPosition::apply(float eased) { transform().setLocalPosition(Vector3::lerp(from, to, eased)); }

} // namespace sd
