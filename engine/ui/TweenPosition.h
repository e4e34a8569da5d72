#pragma once

#include "engine/ui/UITweener.h"

namespace sd {

// Moves its object's local position (UI space, y up).
class TweenPosition : public UITweener {
public:
    Vector3 from;
    Vector3 to;

    static void reflect(Fields<TweenPosition>& f);

protected:
    void apply(float eased) override;
};

} // namespace sd
