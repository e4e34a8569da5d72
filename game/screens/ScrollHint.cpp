/*
 * Every frame, compares the content hidden beyond each edge of the scroll view with `slack` and
 * switches the two hint objects to match. Without a scroll view on the same object it does
 * nothing.
 */
#include "game/screens/ScrollHint.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIScrollView.h"

namespace sd {

SD_COMPONENT(ScrollHint);

void ScrollHint::reflect(Fields<ScrollHint>& f) {
    f.field("before", &ScrollHint::before, "shown while content lies above or left of the view")
        .field("after", &ScrollHint::after, "shown while content lies below or right of the view")
        .field("slack", &ScrollHint::slack, "pixels of hidden content that still count as the end");
}

void ScrollHint::awake() { scroll_ = getComponent<UIScrollView>(); }

void ScrollHint::lateUpdate() {
    if (!scroll_) return;
    UIScrollView::Beyond out = scroll_->beyond();
    // Any movement other than Horizontal is judged by top and bottom.
    bool vertical = scroll_->movement != ScrollMovement::Horizontal;
    if (before) before->setActive((vertical ? out.top : out.left) > slack);
    if (after) after->setActive((vertical ? out.bottom : out.right) > slack);
}

} // namespace sd
