#pragma once

#include "engine/ui/UITweener.h"

namespace sd {

// Turns its object through the Euler angles between from and to (0 to 360 is a full turn).
class TweenRotation : public UITweener {
public:
    Vector3 from;
    Vector3 to;

    static void reflect(Fields<TweenRotation>& f);

protected:
    void apply(float eased) override;
};

} // namespace sd
