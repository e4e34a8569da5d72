#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

namespace sd {

class Canvas2D;
class UIWidget;

// Moves a focus highlight between the buttons and sliders of a screen without a pointer: the arrow keys, the
// gamepad's d-pad and its left stick move it to the nearest control in that direction; Enter or the
// gamepad's A presses the focused button (held while the key is held, so a hold button works too), left and
// right move a focused slider; Escape or B clicks the reachable cancel button (UIButton::isCancel), if any.
//
// The highlight appears with the first direction pressed, on the top-left control, and goes when a pointer
// is used. When the focused control goes away (its press opened another panel), the highlight moves to the
// top-left control of what is shown then. Only controls a click could reach count: visible, interactable and
// not covered by a widget above them; a control in a scroll view counts wherever it is scrolled, and the view
// follows the focus.
class UIFocusNavigator {
public:
    struct Control {
        UIWidget* widget;
        Rect rect; ///< Canvas pixels.
    };

    // This frame's keys against the controls that can be reached now, in drawing order.
    void update(const std::vector<Control>& controls);
    // False when update would do nothing this frame (no highlight shown or wanted, none of its keys went
    // down or up), so the controls need not be found.
    bool wantsControls() const;
    // Shows the highlight on `control` (a screen's default choice).
    void focus(UIWidget& control);
    // Drops the highlight (a pointer was used); a held press is released without a click.
    void clear();
    // The focused control while the highlight shows; null otherwise.
    UIWidget* focused() const;
    void draw(Canvas2D& canvas) const;

private:
    void move(const std::vector<Control>& controls, Vector2 direction);
    void release(bool click);

    Ref<UIWidget> focused_;
    Ref<UIWidget> pressed_;
    bool active_ = false; // keys or a gamepad are in use: keep a highlight shown
};

} // namespace sd
