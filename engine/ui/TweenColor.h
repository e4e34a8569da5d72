#pragma once

#include "engine/ui/UITweener.h"

namespace sd {

// Changes its object's widget colour.
class TweenColor : public UITweener {
public:
    Color from;
    Color to;

    static void reflect(Fields<TweenColor>& f);

protected:
    void apply(float eased) override;
};

} // namespace sd
