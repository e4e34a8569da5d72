/*
 * Declares a tween of local scale whose two ends default to one, not zero.
 */
#pragma once

#include "engine/ui/UITweener.h"

namespace sd {

// Scales its object.
class TweenScale : public UITweener {
public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    static void reflect(Fields<TweenScale>& f);

protected:
    void apply(float eased) override;
};

} // namespace sd
