#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <array>
#include <vector>

namespace sd {

class Canvas2D;

// Ties one edge of a widget to the same edge of its parent widget (or of the canvas for a widget without
// one). Offsets are canvas pixels inward: left 20 puts the widget's left edge 20 pixels right of the
// parent's.
struct AnchorEdge {
    bool enabled = false; ///< When off, the edge follows the widget's own size and position.
    float offset = 0;     ///< Canvas pixels, inward from the parent's edge.
    static void reflect(Fields<AnchorEdge>& f) {
        f.field("enabled", &AnchorEdge::enabled, "tie this edge to the parent's");
        f.field("offset", &AnchorEdge::offset, "canvas pixels inward from the parent's edge");
    }
};

// The base of every UI node: a rectangle placed by its object's Transform in UI space (see UISpace.h).
// The transform's position is the widget's pivot; scale and a rotation about z apply as usual, so a parent
// moves, scales and turns its children. One widget per object. A plain UIWidget draws nothing and serves as
// a container.
//
// `alpha` multiplies down the tree, so fading a panel fades everything in it; `color` tints only this widget
// (a green button does not turn its white caption green). Siblings draw in order of `depth`, then of their
// place among the children; a parent draws before its children. Only widgets active in the hierarchy draw
// and take touches.
class UIWidget : public Component {
public:
    Vector2 size{100, 100};    ///< Canvas pixels, before scale.
    Vector2 pivot{0.5f, 0.5f}; ///< Fraction of the size; (0, 0) top left.
    AnchorEdge anchorLeft, anchorRight, anchorTop,
        anchorBottom;          ///< Anchored edges override size and position.
    Color color;               ///< Tint of this widget only.
    float alpha = 1;           ///< 0..1, multiplies down the tree.
    int depth = 0;             ///< Draw order among siblings; higher on top.
    bool blocksInput = false;  ///< Takes touches even with nothing to handle them (panel backgrounds).
    bool clipChildren = false; ///< Children draw and take touches only inside this widget's rectangle.

    ~UIWidget() override;
    // Every widget that has woken (its object was active at some time) and still exists, in no order. A UI
    // system finds its scene's widgets here instead of walking the whole scene, most of whose objects (the
    // level, the doll) have none; a widget that never woke lies on an object that was never active.
    static const std::vector<UIWidget*>& all();

    // Corners in UI space: top left, top right, bottom right, bottom left.
    std::array<Vector2, 4> worldCorners() const;
    // The bounding box of the corners in canvas pixels (origin top left, y down).
    Rect screenRect() const;
    // The unrotated, scaled rectangle in canvas pixels and the rotation (degrees counter-clockwise) about
    // `pivot` that together place this widget; what the canvas is given.
    Rect canvasRect() const;
    float canvasRotation() const;
    // Whether a canvas point lies on the widget, rotation included.
    bool contains(Vector2 canvasPoint) const;
    // This widget's alpha times its ancestors'.
    float finalAlpha() const;
    // The widget of the nearest ancestor that has one, or null.
    UIWidget* parentWidget() const;
    // Object names from the scene root down, joined by '/'.
    std::string path() const;

    void awake() override; // makes sure the scene has a UI system, and joins all()

    // Engine side: the UI system calls these each frame, parents first.
    void applyAnchors();
    // Work that needs the canvas before layout (measuring sprites).
    virtual void prepare(Canvas2D&) {}
    // Draws this widget alone; `alphaFromTree` is finalAlpha().
    virtual void draw(Canvas2D&, float /*alphaFromTree*/) {}

    static void reflect(Fields<UIWidget>& f);

    // The rectangle in the object's own space (UI units, y up): left, bottom, width, height.
    Rect localRect() const;

protected:
    Color tinted(float alphaFromTree) const;

private:
    static constexpr std::size_t unregistered = std::size_t(-1);
    std::size_t registryIndex_ = unregistered; // place in all()
};

} // namespace sd
