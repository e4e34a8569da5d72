/*
 * Blends the Euler angles as plain numbers, so going from 350 to 10 turns back through 180 rather
 * than forward through 0.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace sd {

SD_COMPONENT(TweenRotation);

void TweenRotation::reflect(Fields<TweenRotation>& f) {
    f.inherit<UITweener>();
    f.field("from", &TweenRotation::from, "Euler degrees");
    f.field("to", &TweenRotation::to, "Euler degrees");
}

void TweenRotation::apply(float eased) { transform().setLocalEulerAngles(Vector3::lerp(from, to, eased)); }

} // namespace sd
