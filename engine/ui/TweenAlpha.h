#pragma once

#include "engine/ui/UITweener.h"

namespace sd {

// Fades its object's widget, and so everything in it.
class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

    static void reflect(Fields<TweenAlpha>& f);

protected:
    void apply(float eased) override;
};

} // namespace sd
