#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIWidget;

enum class ScrollMovement { Horizontal, Vertical, Free };
SD_ENUM_NAMES(ScrollMovement, Horizontal, Vertical, Free)

// Scrolls `content` (an object below this one) inside this object's widget, which clips it. The content's
// bounds are the union of the widgets in it. Content smaller than the view rests at the view's top left;
// larger content may not leave a gap at either end. Dragging past an end stretches at half speed and springs
// back on release; a released drag keeps its speed and slows down. Runs on real time, so it moves while the
// game is paused.
class UIScrollView : public Component {
public:
    Ref<GameObject> content;
    ScrollMovement movement = ScrollMovement::Vertical;
    float momentumDamping = 6; ///< Per second; higher stops a flung list sooner.
    float springTime = 0.1f;   ///< Seconds to cover most of the way back inside the bounds.
    float wheelStep = 80;      ///< Canvas pixels per notch of the mouse wheel.

    // Puts the content back at its start (top left) and stops it.
    void resetPosition();
    // Moves the content at once so that `canvasRect` (a widget inside it, canvas pixels) lies within the view
    // as far as the bounds allow; for focus moved by keys or a gamepad.
    void scrollToShow(Rect canvasRect);
    // Moves the content back inside its bounds at once.
    void restrictWithinBounds();
    // The content's movement out of its bounds: how far it must move (UI space, y up) to be inside them.
    Vector2 overshoot() const;
    // How far the content reaches past each edge of the view (UI space pixels, 0 where it does not), so a
    // list can show that there is more of it.
    struct Beyond {
        float top = 0, bottom = 0, left = 0, right = 0;
    };
    Beyond beyond() const;
    bool isDragging() const { return dragging_; }
    Vector2 velocity() const { return velocity_; }

    // The UI system drives these.
    void stopMomentum() { velocity_ = {}; }
    void beginDrag();
    void dragBy(Vector2 canvasDelta);
    void endDrag() { dragging_ = false; }
    void scrollWheel(Vector2 notches);

    void awake() override;
    void update() override;

    static void reflect(Fields<UIScrollView>& f);

private:
    UIWidget* view() const;
    Vector2 constrained(Vector2 v) const;
    void moveContent(Vector2 uiDelta);

    bool dragging_ = false;
    Vector2 velocity_; // UI space, pixels per second
};

} // namespace sd
