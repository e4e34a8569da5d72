#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIScrollView;

// Shows that the list of the scroll view on its object scrolls: `before` while some of it lies above (or
// left of) the view, `after` while some lies below (or right of) it, each a fade over the cut edge.
class ScrollHint : public Component {
public:
    Ref<GameObject> before, after;
    /// Pixels of hidden content below which the list counts as at its end.
    float slack = 4;

    static void reflect(Fields<ScrollHint>& f);

    void awake() override;
    void lateUpdate() override;

private:
    UIScrollView* scroll_ = nullptr;
};

} // namespace sd
