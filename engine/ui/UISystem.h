#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/Gui.h"
#include "engine/scene/PointerMap.h"
#include "engine/ui/UIFocusNavigator.h"

#include <optional>
#include <string_view>
#include <vector>

namespace sd {

class Canvas2D;
class Scene;
class Transform;
class UIWidget;
class UIScrollView;
class UIInput;

// The UI of one scene: routes this frame's touches and clicks to widgets before any game code runs, draws
// the widgets and the immediate-mode pass (components implementing GuiHandler), and finds nodes for
// scripts. Created by the first widget of the scene.
//
// A press that starts on a widget taking input (one with a UIPointerHandler component, a UIScrollView, or
// `blocksInput`) belongs to the UI until it is released: Input::isConsumedByUI(pointer) is true meanwhile
// and world gestures leave it alone. The top-most widget under the press takes it. Dragging more than
// dragThreshold pixels inside a scroll view hands the gesture to the scroll view and cancels the press.
class UISystem : public SceneSystem {
public:
    static constexpr float dragThreshold = 10; ///< Canvas pixels.

    explicit UISystem(Scene& scene);
    ~UISystem() override;

    void frameBegin() override;
    // Draws the scene's widgets, then calls onGUI on every GuiHandler. The application registers this as an
    // overlay of the renderer.
    void draw(Canvas2D& canvas);

    // Whether a pointer held since it pressed on the UI, or the mouse or a touch now over a widget that
    // takes input.
    bool isPointerOverUI() const;
    // The widget at "Root/Panel/Button": object names from a scene root down; null when a name is missing
    // or the object has no widget. A path naming an active root is preferred over an inactive one.
    UIWidget* find(std::string_view path) const;
    // The first visible widget, in drawing order, whose label text contains `text` (ignoring ASCII case).
    UIWidget* findVisibleByText(std::string_view text) const;
    // The visible widgets with their path, rectangle (canvas pixels) and, for labels, text.
    Json dump() const;

    // The control the key and gamepad focus highlight is on, or null while none shows (see UIFocusNavigator).
    UIWidget* focusedControl() const { return navigator_.focused(); }
    // Shows the highlight on a control (a screen's default choice); it stays only while reachable.
    void focusControl(UIWidget& control) { navigator_.focus(control); }
    // The buttons and sliders the focus can reach now, in drawing order.
    std::vector<UIFocusNavigator::Control> focusableControls() const;

    // The text field that has the keyboard, or null.
    UIInput* focus() const { return focus_.get(); }
    void setFocus(UIInput* input);

private:
    struct Entry {
        UIWidget* widget;
        float alpha;
        std::optional<Rect> clip; // intersected down the tree
    };
    struct Session {
        int pointerId;
        Vector2 pressPosition;
        Ref<UIWidget> target;
        Ref<UIScrollView> scrollView;
        bool onGui = false; // pressed on the immediate-mode pass
        bool dragging = false;
    };
    enum class PointerPhase { Down, Move, Up, Cancel };

    struct Node {
        UIWidget* widget; // enabled, on an object active in the hierarchy
        int parent;       // index of the nearest such widget above, or -1
    };

    // The scene's live widgets in drawing order: parents before children, siblings by depth. Only objects
    // holding a widget at or below them are visited.
    void gather(std::vector<Node>& out) const;
    void markWidgetTrees() const;
    int markedDepth(const Transform& t) const;
    void sortMarked(std::size_t begin) const;
    void gatherTree(const Transform& t, int parent, std::vector<Node>& out) const;
    // Alpha and clip down the gathered tree, from the widgets' current rectangles.
    static std::vector<Entry> entriesOf(const std::vector<Node>& nodes);
    std::vector<Entry> collect() const;
    std::vector<UIFocusNavigator::Control> focusableControls(const std::vector<Entry>& entries) const;
    const Entry* hitTest(const std::vector<Entry>& entries, Vector2 point) const;
    bool isOnGui(Vector2 point) const;
    void route(const std::vector<Entry>& entries, int pointerId, PointerPhase phase, Vector2 position,
               Vector2 delta);
    void press(const std::vector<Entry>& entries, int pointerId, Vector2 position);
    void drag(Session& session, Vector2 position, Vector2 delta);
    void release(Session& session, const std::vector<Entry>& entries, Vector2 position);
    void cancel(Session& session);
    void routeWheel(const std::vector<Entry>& entries);
    void navigate(const std::vector<Entry>& entries);
    bool reachable(const std::vector<Entry>& entries, const Entry& control) const;

    Scene& scene_;
    std::vector<Session> sessions_;
    Ref<UIInput> focus_;
    UIFocusNavigator navigator_;
    Vector2 lastMousePosition_;
    std::vector<Rect> guiRects_;          // drawn by the last immediate-mode pass
    std::vector<GuiRelease> guiReleases_; // presses on it released this frame
    // Scratch of gather, kept to spare the frame its allocations.
    mutable PointerMap<Transform, UIWidget*> marked_; // objects holding widgets, with their own
    mutable std::vector<const Transform*> siblings_;
    std::vector<Node> nodes_;
};

} // namespace sd
