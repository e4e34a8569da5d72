#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UIPointerHandler.h"

#include <optional>

namespace sd {

class UIWidget;

// Makes its object's widget pressable. onClick is raised only when the press and the release are both over
// the widget; a drag taken over by a scroll view or a release outside gives onRelease without onClick.
// While pressed the target widget is scaled by pressedScale and tinted by pressedTint; while not
// interactable it is tinted by disabledTint and raises nothing (but still keeps touches from the world).
class UIButton : public Component, public UIPointerHandler {
public:
    bool interactable = true;
    bool isCancel = false; ///< Escape and the gamepad's B click it while it can be reached (back, close).
    Ref<UIWidget> target;  ///< The widget that shows the pressed look; this object's when empty.
    float pressedScale = 0.95f; ///< Scale factor while pressed.
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    Color disabledTint{0.55f, 0.55f, 0.55f, 1};

    Event<> onPress, onRelease, onClick;

    void setInteractable(bool value);
    bool isPressed() const { return pressed_; }

    void awake() override;
    void onDisable() override;
    void onPointerDown(const UIPointer&) override;
    void onPointerUp(const UIPointer&, bool inside) override;
    void onPointerCancel() override;

    static void reflect(Fields<UIButton>& f);

private:
    void refreshLook();
    void release(bool inside);

    bool pressed_ = false;
    // The target's own colour and scale, kept while the button changes them.
    std::optional<Color> restColor_;
    std::optional<Vector3> restScale_;
};

} // namespace sd
