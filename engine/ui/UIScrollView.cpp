/*
 * Scrolls an object inside the view by moving its world position, and keeps its bounds against the
 * view's edges. Drags, wheel, focus moves and momentum all go through moveContent, while overshoot
 * measures the correction that brings the content back inside. Wheel and focus moves apply that
 * correction at once; after a drag, update eases it in. Bounds are measured afresh from the
 * widgets on each call, in the view's local space.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(UIScrollView);

namespace {

struct Bounds {
    float minX, maxX, minY, maxY;
};

// Corrections below this are done: the content is inside.
constexpr float settled = 0.5f;
constexpr float stoppedSpeed = 5;

// Corners are taken into the view's space one by one, so scaled or turned widgets count with their
// full extent. Without an enabled widget the result is empty, and callers then move nothing.
std::optional<Bounds> contentBounds(const Transform& view, GameObject& content) {
    std::optional<Bounds> b;
    for (UIWidget* w : content.getComponentsInChildren<UIWidget>()) {
        if (!w->enabled()) continue;
        for (Vector2 corner : w->worldCorners()) {
            Vector2 p = view.inverseTransformPoint(Vector3(corner)).xy();
            if (!b)
                b = Bounds{p.x, p.x, p.y, p.y};
            else
                b = Bounds{std::min(b->minX, p.x), std::max(b->maxX, p.x), std::min(b->minY, p.y),
                           std::max(b->maxY, p.y)};
        }
    }
    return b;
}

// How far content spanning [lo, hi] must move to cover [viewLo, viewHi]; content smaller than the view rests
// at its low or high end.
float correction(float lo, float hi, float viewLo, float viewHi, bool restAtLow) {
    // In a view of [0, 100], content [10, 50] fits and moves by -10 to rest low or 50 to rest
    // high. Content [20, 300] moves by -20 to close the gap at the low end, [-250, 60] by 40 at
    // the high end, and [-20, 300] stays.
    if (hi - lo <= viewHi - viewLo) return restAtLow ? viewLo - lo : viewHi - hi;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0;
}

} // namespace

void UIScrollView::reflect(Fields<UIScrollView>& f) {
    f.field("content", &UIScrollView::content, "the object that scrolls, below this one");
    f.field("movement", &UIScrollView::movement, "0 horizontal, 1 vertical, 2 both");
    f.field("momentumDamping", &UIScrollView::momentumDamping, "per second");
    f.field("springTime", &UIScrollView::springTime, "seconds back inside the bounds");
    f.field("wheelStep", &UIScrollView::wheelStep, "canvas pixels per wheel notch");
}

void UIScrollView::awake() {
    if (UIWidget* v = view()) v->clipChildren = true;
}

UIWidget* UIScrollView::view() const { return getComponent<UIWidget>(); }

Vector2 UIScrollView::constrained(Vector2 v) const {
    if (movement == ScrollMovement::Horizontal) v.y = 0;
    if (movement == ScrollMovement::Vertical) v.x = 0;
    return v;
}

void UIScrollView::moveContent(Vector2 uiDelta) {
    if (!content || uiDelta == Vector2{}) return;
    const Transform& t = transform();
    // Subtracting the transformed origin cancels the view's position and leaves only its scale and
    // rotation on the delta.
    Vector3 world = t.transformPoint(Vector3(uiDelta)) - t.transformPoint(Vector3::zero());
    content->transform().setPosition(content->transform().position() + world);
}

Vector2 UIScrollView::overshoot() const {
    UIWidget* v = view();
    if (!v || !content) return {};
    std::optional<Bounds> b = contentBounds(transform(), *content);
    if (!b) return {};
    Rect r = v->localRect();
    // x rests at its low end and y at its high end, which with y up is the top left.
    return constrained({correction(b->minX, b->maxX, r.x, r.x + r.width, true),
                        correction(b->minY, b->maxY, r.y, r.y + r.height, false)});
}

// Unlike overshoot, this is non-zero in ordinary scrolling, and it reports both axes whatever the
// movement setting.
UIScrollView::Beyond UIScrollView::beyond() const {
    UIWidget* v = view();
    if (!v || !content) return {};
    std::optional<Bounds> b = contentBounds(transform(), *content);
    if (!b) return {};
    Rect r = v->localRect();
    return {std::max(0.f, b->maxY - (r.y + r.height)), std::max(0.f, r.y - b->minY),
            std::max(0.f, r.x - b->minX), std::max(0.f, b->maxX - (r.x + r.width))};
}

void UIScrollView::restrictWithinBounds() { moveContent(overshoot()); }

void UIScrollView::scrollToShow(Rect canvasRect) {
    UIWidget* v = view();
    if (!v) return;
    // Leftover momentum would carry the shown rectangle away again.
    velocity_ = {};
    Rect r = v->screenRect();
    // Canvas y grows downwards, UI space upwards.
    auto shift = [](float lo, float hi, float viewLo, float viewHi) {
        // In a view of [0, 100], a span [-30, 20] shifts by 30 and [80, 130] by -30, while [40,
        // 90] stays. A span longer than the view is aligned at its low edge.
        if (hi - lo > viewHi - viewLo || lo < viewLo) return viewLo - lo;
        return hi > viewHi ? viewHi - hi : 0.f;
    };
    Vector2 canvasShift{shift(canvasRect.x, canvasRect.x + canvasRect.width, r.x, r.x + r.width),
                        shift(canvasRect.y, canvasRect.y + canvasRect.height, r.y, r.y + r.height)};
    moveContent(constrained({canvasShift.x, -canvasShift.y}));
    restrictWithinBounds();
}

void UIScrollView::resetPosition() {
    velocity_ = {};
    dragging_ = false;
    UIWidget* v = view();
    if (!v || !content) return;
    std::optional<Bounds> b = contentBounds(transform(), *content);
    if (!b) return;
    Rect r = v->localRect();
    moveContent(constrained({r.x - b->minX, r.y + r.height - b->maxY}));
}

void UIScrollView::beginDrag() {
    dragging_ = true;
    velocity_ = {};
}

void UIScrollView::dragBy(Vector2 canvasDelta) {
    Vector2 delta = constrained({canvasDelta.x, -canvasDelta.y});
    // Past an end the content follows the finger at half speed, so the end is felt.
    Vector2 out = overshoot();
    // out points back inside, so a delta of the opposite sign leads further out; dragging back in
    // keeps full speed.
    if ((out.x > 0 && delta.x < 0) || (out.x < 0 && delta.x > 0)) delta.x *= 0.5f;
    if ((out.y > 0 && delta.y < 0) || (out.y < 0 && delta.y > 0)) delta.y *= 0.5f;
    moveContent(delta);
    float dt = Time::unscaledDeltaTime();
    // Averages the old speed with this frame's, which smooths uneven input: 10 pixels per 0.02 s
    // is 500 a second, and from rest the first frame gives 250, the second 375.
    if (dt > 0) velocity_ = velocity_ * 0.5f + delta * (0.5f / dt);
}

void UIScrollView::scrollWheel(Vector2 notches) {
    // Wheel up shows what is above, so the content moves down; a horizontal view takes either wheel axis.
    Vector2 step = movement == ScrollMovement::Horizontal ? Vector2{-(notches.x + notches.y), 0}
                                                          : Vector2{-notches.x, -notches.y};
    velocity_ = {};
    moveContent(constrained(step * wheelStep));
    restrictWithinBounds();
}

void UIScrollView::update() {
    // While held, content stays where the finger put it, even out of bounds; momentum and spring
    // wait for endDrag.
    if (dragging_) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    moveContent(velocity_ * dt);
    // The exponential makes the slowdown independent of frame rate: with damping 6, about 55% of
    // the speed is left after 0.1 s.
    velocity_ = velocity_ * std::exp(-momentumDamping * dt);
    Vector2 out = overshoot();
    // Out of bounds the spring wins: the speed on that axis is gone, the content eases back.
    float pull = 1 - std::exp(-dt / std::max(springTime, 1e-3f));
    Vector2 back;
    if (out.x != 0) {
        velocity_.x = 0;
        // With springTime 0.1, a 1/60 s frame covers about 15% of the gap. The last half pixel is
        // taken whole, since a fraction of the rest would never quite arrive.
        back.x = std::fabs(out.x) < settled ? out.x : out.x * pull;
    }
    if (out.y != 0) {
        velocity_.y = 0;
        back.y = std::fabs(out.y) < settled ? out.y : out.y * pull;
    }
    moveContent(back);
    if (velocity_.magnitude() < stoppedSpeed) velocity_ = {};
}

} // namespace sd
