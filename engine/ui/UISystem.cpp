/*
 * Flattens a scene's widget tree twice a frame, once for input and once for drawing. frameBegin
 * gathers the live widgets, places them, derives entries with inherited alpha and clip, then
 * routes touches, mouse and wheel and lets the key focus move. A press that lands on the UI opens
 * a session tying the pointer to its target until release or cancel. draw gathers afresh, paints
 * the entries and runs the immediate-mode handlers. That last pass feeds back into input:
 * guiRects_ decides which later presses belong to it, and guiReleases_ carries their releases to
 * the next draw.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/render/Canvas2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateDump.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISpace.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cctype>

namespace sd {
namespace {

// At or below this opacity a widget is not drawn, hit, focusable or listed in the dump.
constexpr float invisibleAlpha = 0.001f;
constexpr Rect canvasRect{0, 0, UISpace::canvasSize.x, UISpace::canvasSize.y};

// Without a clip so far the result is b itself. Rectangles that miss each other give a size of
// zero, not a negative one: x 0..100 against 150..200 has x0 = 150 and x1 = 100, so the width
// becomes 0.
std::optional<Rect> intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Touching edges count, so x 0..100 and 100..200 overlap.
bool overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Drawn with some opacity somewhere on the canvas and inside its clip.
template <typename E> bool isVisible(const E& e) {
    Rect r = e.widget->screenRect();
    return e.alpha > invisibleAlpha && overlaps(r, canvasRect) && (!e.clip || overlaps(r, *e.clip));
}

// The handlers are copied into a list of their own, so callers do not walk the object's component
// list while a handler may be changing it.
std::vector<UIPointerHandler*> handlersOf(const GameObject& o) {
    std::vector<UIPointerHandler*> found;
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<UIPointerHandler*>(c.get()); h && c->isActiveAndEnabled())
            found.push_back(h);
    return found;
}

bool hasHandler(const GameObject& o) {
    return std::any_of(o.components().begin(), o.components().end(), [](const auto& c) {
        return dynamic_cast<UIPointerHandler*>(c.get()) && c->isActiveAndEnabled();
    });
}

// Makes a disabled scroll view look like a missing one, so callers need only a null check.
UIScrollView* liveScrollView(UIScrollView* s) { return s && s->isActiveAndEnabled() ? s : nullptr; }

bool takesInput(const UIWidget& w) {
    return w.blocksInput || hasHandler(w.gameObject()) ||
           liveScrollView(w.gameObject().getComponent<UIScrollView>());
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
    // std::tolower is undefined for negative values, hence the casts. An empty needle matches any
    // text that is not itself empty.
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != haystack.end();
}

Json dumpAllLoadedScenes() {
    Json all = Json::array();
    if (!Engine::exists()) return all;
    for (Scene* scene : Engine::instance().scenes().loaded())
        if (auto* ui = scene->findSystem<UISystem>())
            for (Json& node : ui->dump())
                all.push_back(std::move(node));
    return all;
}

// The path of the control the key and gamepad focus is on in the screen in front, or "".
Json dumpFocus() {
    if (!Engine::exists()) return "";
    auto* ui = Engine::instance().scenes().active().findSystem<UISystem>();
    UIWidget* focused = ui ? ui->focusedControl() : nullptr;
    return focused ? focused->path() : "";
}

} // namespace

UISystem::UISystem(Scene& scene) : scene_(scene) {
    // Both callbacks are plain functions that look up the loaded scenes when called, so they hold
    // no pointer to this system.
    StateDump::add("ui", dumpAllLoadedScenes);
    StateDump::add("focus", dumpFocus);
}

UISystem::~UISystem() = default;

// Marks the objects of this scene that hold a widget, and their ancestors, so that gatherTree can
// skip branches without UI. An ancestor without a widget is marked with null.
void UISystem::markWidgetTrees() const {
    marked_.clear();
    for (UIWidget* w : UIWidget::all()) {
        if (&w->gameObject().scene() != &scene_) continue;
        const Transform* t = &w->transform();
        auto [own, inserted] = marked_.tryEmplace(t);
        // Written even when the entry already existed, because a descendant may have marked this
        // object first, as a mere ancestor.
        own = w->gameObject().getComponent<UIWidget>(); // the one a lookup of the object finds
        if (!inserted) continue; // its ancestors are marked already
        // The condition does the work: it marks upwards and stops at the first object already
        // marked, whose own ancestors must be marked too. With widgets at A/B/C and A/B/D, C marks
        // B and A, and D stops at B.
        for (const Transform* p = t->parent(); p && marked_.tryEmplace(p).second; p = p->parent()) {
        }
    }
}

// The object must be marked already. One without a widget sorts as depth 0.
int UISystem::markedDepth(const Transform& t) const {
    UIWidget* w = marked_.at(&t);
    return w ? w->depth : 0;
}

// Sorts only the tail from `begin`; what lies below it on the stack belongs to callers still
// iterating.
void UISystem::sortMarked(std::size_t begin) const {
    // Insertion sort keeps equal depths in place order and is linear on the usual, already sorted children.
    for (std::size_t i = begin + 1; i < siblings_.size(); ++i) {
        const Transform* t = siblings_[i];
        int d = markedDepth(*t);
        std::size_t j = i;
        // The strict comparison is what keeps ties in place order: depths 3, 1a, 1b become 1a, 3,
        // 1b and then 1a, 1b, 3, since 1b does not pass 1a.
        for (; j > begin && markedDepth(*siblings_[j - 1]) > d; --j)
            siblings_[j] = siblings_[j - 1];
        siblings_[j] = t;
    }
}

void UISystem::gatherTree(const Transform& t, int parent, std::vector<Node>& out) const {
    const GameObject& o = t.gameObject();
    // An inactive or dying object drops its whole subtree. A disabled widget drops only itself:
    // its children are still visited, with the nearest live widget above as their parent.
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    if (UIWidget* w = marked_.at(&t); w && w->enabled()) {
        out.push_back(Node{w, parent});
        parent = int(out.size()) - 1;
    }
    // The children go on a shared stack, so a deep tree costs no allocation per node.
    std::size_t begin = siblings_.size();
    for (const Transform* child : t.children())
        if (marked_.contains(child)) siblings_.push_back(child);
    std::size_t end = siblings_.size();
    sortMarked(begin);
    // Uses indices because the recursion pushes onto the same vector and may reallocate it. Each
    // call shrinks the vector back to where it found it, so the entries from begin to end stay
    // valid throughout.
    for (std::size_t i = begin; i < end; ++i)
        gatherTree(*siblings_[i], parent, out);
    siblings_.resize(begin);
}

// Treats the scene roots as siblings without a parent widget (-1). Refills the shared scratch, so
// marked_ and siblings_ hold nothing worth keeping between calls.
void UISystem::gather(std::vector<Node>& out) const {
    out.clear();
    markWidgetTrees();
    siblings_.clear();
    for (GameObject* root : scene_.rootObjects())
        if (marked_.contains(&root->transform())) siblings_.push_back(&root->transform());
    std::size_t end = siblings_.size();
    sortMarked(0);
    for (std::size_t i = 0; i < end; ++i)
        gatherTree(*siblings_[i], -1, out);
}

// One forward pass is enough because a parent precedes its children in `nodes`. Alphas multiply
// down the tree: 0.5 inside 0.5 gives 0.25. Rectangles are read here, so anchors must have been
// applied first.
std::vector<UISystem::Entry> UISystem::entriesOf(const std::vector<Node>& nodes) {
    std::vector<Entry> entries;
    entries.reserve(nodes.size());
    std::vector<std::optional<Rect>> childClips(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        float alpha = n.parent < 0 ? 1 : entries[std::size_t(n.parent)].alpha;
        std::optional<Rect> clip = n.parent < 0 ? std::nullopt : childClips[std::size_t(n.parent)];
        entries.push_back(Entry{n.widget, Mathf::clamp01(alpha * n.widget->alpha), clip});
        // A widget's own clipChildren affects only what is below it; the widget itself keeps the
        // clip of its ancestors.
        childClips[i] = n.widget->clipChildren ? intersect(clip, n.widget->screenRect()) : clip;
    }
    return entries;
}

std::vector<UISystem::Entry> UISystem::collect() const {
    std::vector<Node> nodes;
    gather(nodes);
    return entriesOf(nodes);
}

// Walks the drawing order backwards, so the top-most widget wins; widgets that take no input let
// the point through. The result points into `entries` and lives no longer than that vector.
const UISystem::Entry* UISystem::hitTest(const std::vector<Entry>& entries, Vector2 point) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->alpha <= invisibleAlpha || (it->clip && !it->clip->contains(point))) continue;
        if (takesInput(*it->widget) && it->widget->contains(point)) return &*it;
    }
    return nullptr;
}

// Immediate-mode controls have no widgets to test, so the rectangles of the last draw stand in for
// them.
bool UISystem::isOnGui(Vector2 point) const {
    return std::any_of(guiRects_.begin(), guiRects_.end(), [&](const Rect& r) { return r.contains(point); });
}

void UISystem::frameBegin() {
    guiReleases_.clear();
    gather(nodes_);
    // Must come before entriesOf, which takes clip rectangles from the placed widgets.
    for (const Node& n : nodes_)
        n.widget->applyAnchors();
    std::vector<Entry> entries = entriesOf(nodes_);
    bool routed = Input::touchCount() > 0 || Input::getMouseButton(0) || Input::getMouseButtonUp(0) ||
                  !(Input::mouseScrollDelta() == Vector2{});
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::getTouch(i);
        switch (t.phase) {
        case TouchPhase::Began:
            route(entries, t.fingerId, PointerPhase::Down, t.position, {});
            break;
        case TouchPhase::Moved:
            route(entries, t.fingerId, PointerPhase::Move, t.position, t.deltaPosition);
            break;
        case TouchPhase::Ended:
            route(entries, t.fingerId, PointerPhase::Up, t.position, t.deltaPosition);
            break;
        case TouchPhase::Canceled:
            route(entries, t.fingerId, PointerPhase::Cancel, t.position, {});
            break;
        // Nothing moved; the session simply stays open.
        case TouchPhase::Stationary:
            break;
        }
    }
    Vector2 mouse = Input::mousePosition();
    // At most one mouse event is routed per frame. A move counts only while the button is held and
    // the position has changed, so hovering is not routed.
    if (Input::getMouseButtonDown(0))
        route(entries, Input::mousePointerId, PointerPhase::Down, mouse, {});
    else if (Input::getMouseButton(0) && !(mouse == lastMousePosition_))
        route(entries, Input::mousePointerId, PointerPhase::Move, mouse, mouse - lastMousePosition_);
    else if (Input::getMouseButtonUp(0))
        route(entries, Input::mousePointerId, PointerPhase::Up, mouse, mouse - lastMousePosition_);
    // Stored after routing, as the deltas above are measured from the previous frame's position.
    lastMousePosition_ = mouse;
    routeWheel(entries);
    // What a pointer pressed may have opened or closed a panel; otherwise the tree is as collected.
    navigate(routed ? collect() : std::move(entries));
}

void UISystem::navigate(const std::vector<Entry>& entries) {
    bool pointerUsed = Input::getMouseButtonDown(0);
    for (int i = 0; i < Input::touchCount(); ++i)
        pointerUsed = pointerUsed || Input::getTouch(i).phase == TouchPhase::Began;
    // Only the screen in front navigates, and not while a text field has the keys.
    bool inFront = Engine::exists() && &Engine::instance().scenes().active() == &scene_;
    if (pointerUsed || !inFront || focus_) {
        navigator_.clear();
        return;
    }
    // reachable scans the entries for each control, so the list is built only when the navigator
    // asks for it.
    if (navigator_.wantsControls()) navigator_.update(focusableControls(entries));
}

bool UISystem::reachable(const std::vector<Entry>& entries, const Entry& control) const {
    // The control's centre must not be covered by another widget that takes input, as a click would find it.
    // Clips do not hide a control (scroll views bring it into view) but do hide what might cover it.
    Vector2 p = control.widget->screenRect().center();
    const Transform& own = control.widget->transform();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Transform& t = it->widget->transform();
        // Descendants directly follow a widget in drawing order, so on meeting the control or its
        // child from the top, whatever is drawn above them has been tested. A button's own label
        // thus does not count as covering it.
        if (&t == &own || t.isChildOf(own)) return true;
        if (it->alpha <= invisibleAlpha || (it->clip && !it->clip->contains(p))) continue;
        if (takesInput(*it->widget) && it->widget->contains(p)) return false;
    }
    return false;
}

std::vector<UIFocusNavigator::Control> UISystem::focusableControls() const {
    return focusableControls(collect());
}

std::vector<UIFocusNavigator::Control> UISystem::focusableControls(const std::vector<Entry>& entries) const {
    std::vector<UIFocusNavigator::Control> controls;
    for (const Entry& e : entries) {
        if (e.alpha <= invisibleAlpha) continue;
        auto* button = e.widget->getComponent<UIButton>();
        auto* slider = e.widget->getComponent<UISlider>();
        // A button that is not interactable is left out, so the focus skips it.
        bool control = (button && button->isActiveAndEnabled() && button->interactable) ||
                       (slider && slider->isActiveAndEnabled());
        if (control && reachable(entries, e)) controls.push_back({e.widget, e.widget->screenRect()});
    }
    return controls;
}

// Sessions are keyed by pointer id. Only Down opens one; a move, release or cancel for a pointer
// without a session is ignored.
void UISystem::route(const std::vector<Entry>& entries, int pointerId, PointerPhase phase, Vector2 position,
                     Vector2 delta) {
    auto it = std::find_if(sessions_.begin(), sessions_.end(),
                           [&](const Session& s) { return s.pointerId == pointerId; });
    if (phase == PointerPhase::Down) {
        if (it != sessions_.end()) { // its release never reached us
            // The old target hears of the cancel before the new press is delivered, so its
            // handlers are not left in a pressed state.
            cancel(*it);
            sessions_.erase(it);
        }
        press(entries, pointerId, position);
        return;
    }
    if (it == sessions_.end()) return; // a pointer the world owns
    if (phase == PointerPhase::Move) return drag(*it, position, delta);
    if (phase == PointerPhase::Up)
        release(*it, entries, position);
    else
        cancel(*it);
    // Erased last, because release and cancel work on the session by reference.
    sessions_.erase(it);
}

void UISystem::press(const std::vector<Entry>& entries, int pointerId, Vector2 position) {
    // Tested before the widgets because the immediate-mode pass is drawn over them. The session
    // has no target, so drags do nothing and only its release is recorded.
    if (isOnGui(position)) {
        Input::consumeForUI(pointerId);
        sessions_.push_back(Session{pointerId, position, {}, {}, true});
        return;
    }
    const Entry* hit = hitTest(entries, position);
    // A press anywhere but on the focused field's object takes the keyboard from it, even one that
    // hits no widget.
    if (focus_ && (!hit || &hit->widget->gameObject() != &focus_->gameObject())) setFocus(nullptr);
    // On a miss the pointer is neither consumed nor given a session, which leaves it to the world.
    if (!hit) return;
    Input::consumeForUI(pointerId);
    UIScrollView* scroll = liveScrollView(hit->widget->gameObject().getComponentInParent<UIScrollView>());
    if (scroll) scroll->stopMomentum();
    // Opened before the handlers run, so isPointerOverUI already answers true inside them.
    sessions_.push_back(Session{pointerId, position, hit->widget, scroll});
    UIPointer p{pointerId, position, {}, position};
    for (UIPointerHandler* h : handlersOf(hit->widget->gameObject()))
        h->onPointerDown(p);
}

void UISystem::drag(Session& session, Vector2 position, Vector2 delta) {
    UIScrollView* scroll = liveScrollView(session.scrollView.get());
    UIWidget* target = session.target.get();
    // The distance is taken from the press, not from the last move. After a press at (100, 100),
    // (106, 108) is exactly 10 away and still goes to the target; (106, 109) is about 10.8 away
    // and starts the scroll with a delta of (6, 9).
    if (!session.dragging && scroll && Vector2::distance(position, session.pressPosition) > dragThreshold) {
        session.dragging = true;
        if (target)
            for (UIPointerHandler* h : handlersOf(target->gameObject()))
                h->onPointerCancel();
        scroll->beginDrag();
        delta = position - session.pressPosition; // the content catches up with the finger
    }
    // Stays true until the session ends. Should the scroll view be disabled meanwhile, the moves
    // are dropped and do not return to the target, which was already cancelled.
    if (session.dragging) {
        if (scroll) scroll->dragBy(delta);
        return;
    }
    if (!target) return;
    UIPointer p{session.pointerId, position, delta, session.pressPosition};
    for (UIPointerHandler* h : handlersOf(target->gameObject()))
        h->onPointerDrag(p);
}

void UISystem::release(Session& session, const std::vector<Entry>& entries, Vector2 position) {
    if (session.onGui) {
        // Both positions are kept for the next draw, where the immediate-mode pass receives them.
        guiReleases_.push_back(GuiRelease{session.pressPosition, position});
        return;
    }
    if (session.dragging) {
        // Skips the liveScrollView check, so a scroll view disabled during the drag still learns
        // that it ended. The target gets no onPointerUp, having been cancelled when the drag
        // began.
        if (UIScrollView* scroll = session.scrollView.get()) scroll->endDrag();
        return;
    }
    UIWidget* target = session.target.get();
    if (!target) return;
    auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.widget == target; });
    // A target missing from the entries, or released over a part its clip cuts off, counts as
    // outside. Its handlers still get onPointerUp, with `inside` false.
    bool inside = entry != entries.end() && (!entry->clip || entry->clip->contains(position)) &&
                  target->contains(position);
    UIPointer p{session.pointerId, position, {}, session.pressPosition};
    for (UIPointerHandler* h : handlersOf(target->gameObject()))
        h->onPointerUp(p, inside);
}

void UISystem::cancel(Session& session) {
    // Only one side is told: once dragging, the target has had its cancel from drag. An
    // immediate-mode session has neither, so it ends without a recorded release.
    if (session.dragging) {
        if (UIScrollView* scroll = session.scrollView.get()) scroll->endDrag();
    } else if (UIWidget* target = session.target.get()) {
        for (UIPointerHandler* h : handlersOf(target->gameObject()))
            h->onPointerCancel();
    }
}

// Looks for the top-most visible widget under the mouse that sits in a live scroll view. Unlike
// hitTest it does not ask for input, so a plain label in a list scrolls the list; widgets outside
// any scroll view are passed over.
void UISystem::routeWheel(const std::vector<Entry>& entries) {
    Vector2 notches = Input::mouseScrollDelta();
    if (notches == Vector2{}) return;
    Vector2 mouse = Input::mousePosition();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->alpha <= invisibleAlpha || (it->clip && !it->clip->contains(mouse))) continue;
        if (!it->widget->contains(mouse)) continue;
        if (UIScrollView* scroll =
                liveScrollView(it->widget->gameObject().getComponentInParent<UIScrollView>())) {
            scroll->scrollWheel(notches);
            return;
        }
    }
}

void UISystem::draw(Canvas2D& canvas) {
    // Gathered again because the tree may have changed since frameBegin.
    gather(nodes_);
    // Runs before the anchors are applied because prepare may change a widget's size, as UISprite
    // does for its native size.
    for (const Node& n : nodes_)
        n.widget->prepare(canvas);
    for (const Node& n : nodes_)
        n.widget->applyAnchors();
    std::optional<Rect> clip;
    for (const Entry& e : entriesOf(nodes_)) {
        // Entry clips are already intersected down the tree, so one pushed clip at a time is
        // enough. Neighbours with an equal clip, such as the rows of one list, share a single
        // push.
        if (e.clip != clip) {
            if (clip) canvas.popClip();
            if (e.clip) canvas.pushClip(*e.clip);
            clip = e.clip;
        }
        if (e.alpha > invisibleAlpha) e.widget->draw(canvas, e.alpha);
    }
    // Leaves the clip stack balanced and keeps the last widget's clip off the focus highlight and
    // the immediate-mode pass.
    if (clip) canvas.popClip();
    navigator_.draw(canvas);

    // Rebuilt by this pass; presses are tested against the result until the next draw.
    guiRects_.clear();
    Gui gui(canvas, guiReleases_, guiRects_);
    for (GuiHandler* handler : scene_.findObjectsOfType<GuiHandler>())
        handler->onGUI(gui);
    guiReleases_.clear(); // each click is reported once, however often the frame is drawn
}

bool UISystem::isPointerOverUI() const {
    // A held pointer counts even after sliding off its widget. Without one, the tree is gathered
    // anew on each call.
    if (!sessions_.empty()) return true;
    std::vector<Entry> entries = collect();
    auto over = [&](Vector2 p) { return isOnGui(p) || hitTest(entries, p) != nullptr; };
    if (over(Input::mousePosition())) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (over(Input::getTouch(i).position)) return true;
    return false;
}

// "Root/Panel/Button" splits into the root name "Root" and the rest "Panel/Button"; a path without
// a slash names the root itself. Several roots may share a name, so those lacking the rest of the
// path are skipped.
UIWidget* UISystem::find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    GameObject* fallback = nullptr;
    for (GameObject* root : scene_.rootObjects()) {
        if (root->name() != head || root->isDestroying()) continue;
        Transform* node = rest.empty() ? &root->transform() : root->transform().find(rest);
        if (!node) continue;
        // The first active root that has the node settles the search, even if the node has no
        // widget and the result is null.
        if (root->activeSelf()) return node->gameObject().getComponent<UIWidget>();
        if (!fallback) fallback = &node->gameObject();
    }
    return fallback ? fallback->getComponent<UIWidget>() : nullptr;
}

UIWidget* UISystem::findVisibleByText(std::string_view text) const {
    for (const Entry& e : collect()) {
        if (!isVisible(e)) continue;
        if (auto* label = dynamic_cast<UILabel*>(e.widget); label && containsIgnoringCase(label->text, text))
            return label;
    }
    return nullptr;
}

Json UISystem::dump() const {
    Json nodes = Json::array();
    for (const Entry& e : collect()) {
        // Leaves out rows scrolled outside their clip as well as faded or off-canvas widgets.
        if (!isVisible(e)) continue;
        Rect r = e.widget->screenRect();
        Json node = {{"path", e.widget->path()}, {"rect", Json::array({r.x, r.y, r.width, r.height})}};
        if (auto* label = dynamic_cast<UILabel*>(e.widget)) node["text"] = label->text;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void UISystem::setFocus(UIInput* input) {
    UIInput* old = focus_.get();
    if (old == input) return;
    // Changed before the callbacks, so focus() already returns the new field inside them. The
    // early return above spares a field repeated notice of the focus it has.
    focus_ = Ref<UIInput>(input);
    if (old) old->onFocusChanged(false);
    if (input) input->onFocusChanged(true);
    Input::setTextInputActive(input != nullptr);
}

} // namespace sd
