#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UIPointerHandler.h"

#include <string>

namespace sd {

class UILabel;

// Single-line text entry. A press on its widget gives it the keyboard; a press elsewhere, Enter (which
// raises onSubmit) or Escape takes it away. Typed text (Input::inputString) is appended up to maxLength code
// points; Backspace removes the last code point, however many bytes it has. The label shows the value with a
// blinking caret while focused, and the placeholder while the value is empty and the field is not focused.
class UIInput : public Component, public UIPointerHandler {
public:
    Ref<UILabel> label;      ///< Shows the text; this object's label when empty.
    std::string placeholder; ///< Shown while empty and not focused.
    int maxLength = 0;       ///< Code points; 0 for no limit.

    Event<const std::string&> onChange, onSubmit;

    const std::string& value() const { return value_; }
    // Replaces the text (cut to maxLength, malformed bytes dropped); raises onChange when it differs.
    void setValue(std::string_view text);
    bool isFocused() const { return focused_; }
    void setFocused(bool focused);

    void awake() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(const UIPointer&) override;

    // Called by the UI system when the keyboard moves.
    void onFocusChanged(bool focused);

    static void reflect(Fields<UIInput>& f);

private:
    void refreshLabel();

    std::string value_;
    bool focused_ = false;
};

} // namespace sd
