/*
 * Turns a widget's size, pivot and Transform into the rectangles that drawing, touch tests and
 * layout need. localRect() is the base: the corners, the hit test and the anchoring of children
 * start from it, while canvasRect() and canvasRotation() describe the same placement for the
 * canvas. applyAnchors() rewrites size and local position from the parent's rectangle, so a parent
 * has to be laid out before its children. Woken widgets share one process-wide list, which awake()
 * joins and the destructor leaves.
 */
#include "engine/ui/UIWidget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISpace.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(UIWidget);

namespace {
// A static inside a function is built on first use, so the list exists whichever widget asks for
// it first.
std::vector<UIWidget*>& widgetRegistry() {
    static std::vector<UIWidget*> widgets;
    return widgets;
}
} // namespace

UIWidget::~UIWidget() {
    // A widget that never woke has no slot; its index is the sentinel and must not be used as a
    // subscript.
    if (registryIndex_ == unregistered) return;
    // Swap with the last one so removal stays constant-time.
    auto& widgets = widgetRegistry();
    // With [A, B, C], removing A gives [C, B] and C's index becomes 0. When this widget is itself
    // the last one, it is copied onto itself and then popped, so that case needs no branch.
    widgets[registryIndex_] = widgets.back();
    widgets[registryIndex_]->registryIndex_ = registryIndex_;
    widgets.pop_back();
}

const std::vector<UIWidget*>& UIWidget::all() { return widgetRegistry(); }

void UIWidget::reflect(Fields<UIWidget>& f) {
    f.field("size", &UIWidget::size, "canvas pixels before scale");
    f.field("pivot", &UIWidget::pivot, "fraction of the size, (0, 0) top left");
    f.field("anchorLeft", &UIWidget::anchorLeft, "left edge tied to the parent's");
    f.field("anchorRight", &UIWidget::anchorRight, "right edge tied to the parent's");
    f.field("anchorTop", &UIWidget::anchorTop, "top edge tied to the parent's");
    f.field("anchorBottom", &UIWidget::anchorBottom, "bottom edge tied to the parent's");
    f.field("color", &UIWidget::color, "tint of this widget only");
    f.field("alpha", &UIWidget::alpha, "0..1, multiplies down the tree");
    f.field("depth", &UIWidget::depth, "draw order among siblings, higher on top");
    f.field("blocksInput", &UIWidget::blocksInput, "takes touches with nothing to handle them");
    f.field("clipChildren", &UIWidget::clipChildren, "children show only inside this rectangle");
}

void UIWidget::awake() {
    gameObject().scene().system<UISystem>();
    // The size before the push is the slot this widget is about to take.
    registryIndex_ = widgetRegistry().size();
    widgetRegistry().push_back(this);
}

// The pivot counts down from the top while y points up here, hence 1 - pivot.y. Size 100 by 40
// with pivot (0.5, 0.25) gives x -50 and y -30, so the top edge lies at 10.
Rect UIWidget::localRect() const { return Rect{-pivot.x * size.x, -(1 - pivot.y) * size.y, size.x, size.y}; }

std::array<Vector2, 4> UIWidget::worldCorners() const {
    Rect r = localRect();
    const Transform& t = transform();
    auto at = [&](float x, float y) { return t.transformPoint(Vector3(x, y, 0)).xy(); };
    return {at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y), at(r.x, r.y)};
}

Rect UIWidget::screenRect() const {
    auto corners = worldCorners();
    // Both bounds start at a real corner; starting at zero would stretch the box to the canvas
    // origin.
    Vector2 lo = UISpace::toCanvas(corners[0]), hi = lo;
    for (Vector2 c : corners) {
        Vector2 p = UISpace::toCanvas(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect UIWidget::canvasRect() const {
    Vector3 scale = transform().lossyScale();
    // A mirrored widget has a negative scale; the absolute value keeps width and height from going
    // negative.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    Vector2 at = UISpace::toCanvas(transform().position().xy());
    return Rect{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

float UIWidget::canvasRotation() const { return transform().eulerAngles().z; }

bool UIWidget::contains(Vector2 canvasPoint) const {
    // Taking the point into the widget's own space undoes rotation and scale, so a plain rectangle
    // test is enough.
    Vector3 local = transform().inverseTransformPoint(Vector3(UISpace::fromCanvas(canvasPoint)));
    Rect r = localRect();
    // A little slack so a point exactly on an edge of a rotated widget is not lost to rounding.
    constexpr float slack = 1e-3f;
    return local.x >= r.x - slack && local.x <= r.x + r.width + slack && local.y >= r.y - slack &&
           local.y <= r.y + r.height + slack;
}

float UIWidget::finalAlpha() const {
    float a = alpha;
    for (UIWidget* w = parentWidget(); w; w = w->parentWidget())
        a *= w->alpha;
    // Only the finished product is clamped, so an alpha of 2 under a parent of 0.5 still comes out
    // as 1.
    return Mathf::clamp01(a);
}

UIWidget* UIWidget::parentWidget() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* w = t->gameObject().getComponent<UIWidget>()) return w;
    return nullptr;
}

std::string UIWidget::path() const {
    std::string p = gameObject().name();
    for (Transform* t = transform().parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

void UIWidget::applyAnchors() {
    if (!anchorLeft.enabled && !anchorRight.enabled && !anchorTop.enabled && !anchorBottom.enabled) return;
    // The parent's rectangle in the space of this widget's local position.
    Transform* parent = transform().parent();
    float left, right, bottom, top;
    // Only the immediate parent is asked, unlike parentWidget(), which climbs further. Its local
    // rectangle is already in the space of this widget's local position.
    if (auto* pw = parent ? parent->gameObject().getComponent<UIWidget>() : nullptr) {
        Rect r = pw->localRect();
        left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    } else {
        Vector2 half = UISpace::canvasSize / 2;
        Vector2 lo = -half, hi = half;
        if (parent) {
            lo = parent->inverseTransformPoint(Vector3(lo)).xy();
            hi = parent->inverseTransformPoint(Vector3(hi)).xy();
        }
        // A parent's rotation or negative scale can swap the converted corners, so they are sorted
        // again.
        left = std::min(lo.x, hi.x), right = std::max(lo.x, hi.x);
        bottom = std::min(lo.y, hi.y), top = std::max(lo.y, hi.y);
    }

    Vector3 position = transform().localPosition();
    Vector2 newSize = size;
    // Without a horizontal anchor this edge stays as it is, and the placement below leads back to
    // the present x.
    float minX = position.x - pivot.x * size.x;
    if (anchorLeft.enabled && anchorRight.enabled) {
        minX = left + anchorLeft.offset;
        // For a parent from -200 to 200 with offsets 20 and 30, minX is -180 and the width 350.
        // Offsets that leave no room give width 0, not a negative one.
        newSize.x = std::max(0.f, right - anchorRight.offset - minX);
    } else if (anchorLeft.enabled) {
        minX = left + anchorLeft.offset;
    } else if (anchorRight.enabled) {
        minX = right - anchorRight.offset - size.x;
    }
    float maxY = position.y + pivot.y * size.y;
    if (anchorTop.enabled && anchorBottom.enabled) {
        maxY = top - anchorTop.offset;
        newSize.y = std::max(0.f, maxY - (bottom + anchorBottom.offset));
    } else if (anchorTop.enabled) {
        maxY = top - anchorTop.offset;
    } else if (anchorBottom.enabled) {
        maxY = bottom + anchorBottom.offset + size.y;
    }
    // The new size has to be stored first, because the pivot's place depends on it: in the example
    // above, pivot 0.5 puts x at -180 + 175 = -5.
    size = newSize;
    Vector3 placed{minX + pivot.x * size.x, maxY - pivot.y * size.y, position.z};
    if (!(placed == position)) transform().setLocalPosition(placed);
}

// The tree's alpha already includes this widget's `alpha`; the alpha of `color` comes on top of
// it.
Color UIWidget::tinted(float alphaFromTree) const {
    Color c = color;
    c.a *= alphaFromTree;
    return c;
}

} // namespace sd
