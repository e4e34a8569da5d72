/*
 * Moves a focus highlight among the controls it is handed and turns keys into the pointer calls a
 * button gets from a real press. update first drops a focus that is no longer in the list, then
 * handles release, directions, press and cancel in that order. focused_ is the highlighted widget
 * and pressed_ the one a key holds down; whatever moves or drops the highlight ends that press
 * through release.
 */
#include "engine/ui/UIFocusNavigator.h"

#include "engine/input/Input.h"
#include "engine/render/Canvas2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sd {
namespace {

constexpr Color ringColor{1, 0.784f, 0.18f, 1}; // the style's accent
constexpr Color ringShadow{0.06f, 0.09f, 0.125f, 0.8f};
constexpr float ringWidth = 6;
constexpr float ringGap = 6;
// Rows closer than this (canvas pixels) read as one row when picking the first control.
constexpr float rowTolerance = 40;

// Every key update reads.
constexpr Key navigationKeys[] = {Key::Up,    Key::PadUp,    Key::Down,  Key::PadDown, Key::Left,   Key::PadLeft,
                                  Key::Right, Key::PadRight, Key::Enter, Key::PadA,    Key::Escape, Key::PadB};

bool pressed(Key a, Key b) { return Input::getKeyDown(a) || Input::getKeyDown(b); }
bool released(Key a, Key b) { return Input::getKeyUp(a) || Input::getKeyUp(b); }

// A key press is reported as a pointer resting at the widget's centre, with no movement.
const UIPointer pointerAt(const UIWidget& w) {
    Vector2 c = w.screenRect().center();
    return UIPointer{Input::mousePointerId, c, {}, c};
}

bool isOn(const std::vector<UIFocusNavigator::Control>& controls, const UIWidget* w) {
    return w && std::any_of(controls.begin(), controls.end(),
                            [w](const UIFocusNavigator::Control& c) { return c.widget == w; });
}

void outline(Canvas2D& canvas, Rect r, float width, Color color) {
    canvas.fillRect({r.x, r.y, r.width, width}, color);
    canvas.fillRect({r.x, r.y + r.height - width, r.width, width}, color);
    canvas.fillRect({r.x, r.y, width, r.height}, color);
    canvas.fillRect({r.x + r.width - width, r.y, width, r.height}, color);
}

Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

} // namespace

UIWidget* UIFocusNavigator::focused() const { return focused_.get(); }

// Setting active_ here means that the highlight moves on to another control if this one leaves the
// list.
void UIFocusNavigator::focus(UIWidget& control) {
    release(false);
    focused_ = Ref<UIWidget>(control);
    active_ = true;
}

void UIFocusNavigator::clear() {
    release(false);
    focused_ = {};
    active_ = false;
}

// pressed_ is emptied before the button is called, so a handler that calls focus or clear finds no
// press to end a second time.
void UIFocusNavigator::release(bool click) {
    UIWidget* w = pressed_.get();
    pressed_ = {};
    if (!w) return;
    if (auto* button = w->getComponent<UIButton>()) {
        if (click)
            button->onPointerUp(pointerAt(*w), true);
        else
            button->onPointerCancel();
    }
}

// A highlight or a held press needs update even without a key event, because its control may drop
// out of the list at any time.
bool UIFocusNavigator::wantsControls() const {
    return active_ || focused_ || pressed_ ||
           std::any_of(std::begin(navigationKeys), std::end(navigationKeys),
                       [](Key k) { return Input::getKeyDown(k) || Input::getKeyUp(k); });
}

void UIFocusNavigator::update(const std::vector<Control>& controls) {
    // Also true when nothing is focused. With focused_ empty, move takes its first-pick branch and
    // ignores the direction; if the list is empty, active_ stays set and a later frame tries
    // again.
    if (!isOn(controls, focused_.get())) {
        release(false);
        focused_ = {};
        // The focused control went (its press opened another panel): the highlight moves on to the new one.
        if (active_) move(controls, {});
    }
    // Comes after the focus check, so a control that left the list while held gets a cancel
    // instead of a click.
    if (pressed_ && released(Key::Enter, Key::PadA)) release(true);

    UISlider* slider = focused_ ? focused_->getComponent<UISlider>() : nullptr;
    const std::pair<std::pair<Key, Key>, Vector2> directions[] = {{{Key::Up, Key::PadUp}, {0, -1}},
                                                                  {{Key::Down, Key::PadDown}, {0, 1}},
                                                                  {{Key::Left, Key::PadLeft}, {-1, 0}},
                                                                  {{Key::Right, Key::PadRight}, {1, 0}}};
    for (const auto& [keys, direction] : directions) {
        if (!pressed(keys.first, keys.second)) continue;
        // Left and right change a focused slider's value, so only up and down lead away from it.
        if (slider && direction.y == 0)
            slider->step(direction.x > 0 ? 1 : -1);
        else
            move(controls, direction);
    }

    if (focused_ && !pressed_ && pressed(Key::Enter, Key::PadA))
        if (auto* button = focused_->getComponent<UIButton>(); button && button->interactable) {
            // Set before the call, so that an onPress handler which moves or clears the focus
            // finds this press and ends it.
            pressed_ = focused_;
            button->onPointerDown(pointerAt(*focused_));
        }

    // The list is in drawing order, so walking it backwards finds the topmost cancel button. It
    // gets a whole press and release within this frame, and only one button is clicked.
    if (pressed(Key::Escape, Key::PadB))
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if (auto* button = it->widget->getComponent<UIButton>(); button && button->isCancel) {
                button->onPointerDown(pointerAt(*it->widget));
                button->onPointerUp(pointerAt(*it->widget), true);
                break;
            }
}

void UIFocusNavigator::move(const std::vector<Control>& controls, Vector2 direction) {
    if (controls.empty()) return;
    const Control* best = nullptr;
    auto current = std::find_if(controls.begin(), controls.end(),
                                [this](const Control& c) { return c.widget == focused_.get(); });
    active_ = true;
    if (current == controls.end()) {
        // The first press shows the highlight on the top-left control.
        for (const Control& c : controls) {
            // Centres at (300, 100) and (100, 130) are 30 apart in y, within rowTolerance, so the
            // left one wins; with the second at y 150 the upper one would.
            Vector2 p = c.rect.center(), b = best ? best->rect.center() : Vector2{};
            if (!best || p.y < b.y - rowTolerance || (std::abs(p.y - b.y) <= rowTolerance && p.x < b.x))
                best = &c;
        }
    } else {
        // The nearest control ahead, counting sideways distance double so that moves keep to their line.
        Vector2 from = current->rect.center();
        float bestScore = std::numeric_limits<float>::max();
        for (const Control& c : controls) {
            if (&c == &*current) continue;
            Vector2 d = c.rect.center() - from;
            float ahead = d.x * direction.x + d.y * direction.y;
            float aside = std::abs(d.x * direction.y - d.y * direction.x);
            // Controls level with the current one or behind it do not count; with nothing ahead
            // the focus stays where it is.
            if (ahead <= 1) continue;
            // Moving right, a control 100 straight ahead scores 100, while one 40 ahead and 40
            // aside scores 40 + 80 = 120 and loses, though it is nearer.
            float score = ahead + 2 * aside;
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
    }
    if (!best) return;
    // Reached only when there is a target, so a direction that leads nowhere leaves a held press
    // alone.
    release(false);
    focused_ = Ref<UIWidget>(*best->widget);
    if (auto* scroll = best->widget->gameObject().getComponentInParent<UIScrollView>())
        scroll->scrollToShow(best->rect);
}

void UIFocusNavigator::draw(Canvas2D& canvas) const {
    UIWidget* w = focused_.get();
    if (!w) return;
    Rect r = grown(w->screenRect(), ringGap);
    // The ring covers the 6 pixels just outside the widget. The shadow starts 2 further out and is
    // 10 wide, so 2 pixels of it show on each side of the ring.
    outline(canvas, grown(r, 2), ringWidth + 4, ringShadow);
    outline(canvas, r, ringWidth, ringColor);
}

} // namespace sd
