/*
 * Edits one line of text from the keyboard while focused. Focus is held by the scene's UISystem:
 * setFocused only asks for a change, and focused_ follows in onFocusChanged. Typed and assigned
 * text both pass through setValue, which cleans, cuts and stores it before raising onChange.
 */
#include "engine/ui/UIInput.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace sd {

SD_COMPONENT(UIInput);

namespace {
constexpr float caretBlinkPeriod = 1; // seconds, half of it shown
}

void UIInput::reflect(Fields<UIInput>& f) {
    f.field("label", &UIInput::label, "shows the text, this object's label when empty");
    f.field("placeholder", &UIInput::placeholder, "shown while empty and not focused");
    f.field("maxLength", &UIInput::maxLength, "code points, 0 for no limit");
}

void UIInput::awake() {
    if (!label) label = Ref<UILabel>(getComponent<UILabel>());
    gameObject().scene().system<UISystem>();
    refreshLabel();
}

void UIInput::onDisable() { setFocused(false); }

void UIInput::setValue(std::string_view text) {
    std::string clean = Utf8::printable(text);
    if (maxLength > 0) clean = std::string(Utf8::prefix(clean, std::size_t(maxLength)));
    // update calls this every focused frame, so unchanged text has to stop here or onChange would
    // fire each time.
    if (clean == value_) return;
    value_ = std::move(clean);
    refreshLabel();
    onChange(value_);
}

// Focus is given up only if this field holds it, so disabling one field does not take the keyboard
// from another.
void UIInput::setFocused(bool focused) {
    UISystem& ui = gameObject().scene().system<UISystem>();
    if (focused)
        ui.setFocus(this);
    else if (ui.focus() == this)
        ui.setFocus(nullptr);
}

void UIInput::onFocusChanged(bool focused) {
    focused_ = focused;
    refreshLabel();
}

void UIInput::onPointerDown(const UIPointer&) { setFocused(true); }

void UIInput::update() {
    if (focused_) {
        std::string text = value_;
        // Backspace acts before the new characters: "ab" with Backspace and "c" in one frame
        // becomes "ac".
        if (Input::getKeyDown(Key::Backspace)) Utf8::popBack(text);
        text += Input::inputString();
        setValue(text);
        if (Input::getKeyDown(Key::Enter)) {
            setFocused(false);
            // Raised after this frame's text is stored and focus is released, so a handler gets
            // the full value and can take focus again.
            onSubmit(value_);
        } else if (Input::getKeyDown(Key::Escape)) {
            setFocused(false);
        }
    }
    refreshLabel();
}

void UIInput::refreshLabel() {
    UILabel* l = label.get();
    if (!l) return;
    if (!focused_) {
        l->text = value_.empty() ? placeholder : value_;
        return;
    }
    // Real time keeps the caret blinking while timeScale is 0. At 12.3 s the remainder 0.3 shows
    // it; at 12.7 s it is hidden.
    bool caretOn = std::fmod(Time::unscaledTime(), caretBlinkPeriod) < caretBlinkPeriod / 2;
    l->text = value_ + (caretOn ? "|" : "");
}

} // namespace sd
