/*
 * Shows a modal consent card and hands the chosen purposes to a callback. present stores the
 * texts, the starting switch values and the callback, then blocks the game's input; update feeds
 * the frame's presses to press, which changes the view or the switches until a button leads to
 * finish. paint draws from the same rectangles that press tests, so what is seen and what reacts
 * stay together.
 */
#include "engine/sdk/ConsentForm.h"

#include "engine/input/Input.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

#include <utility>

namespace sd {
namespace {

constexpr Rect formBackdrop{0, 0, 1920, 1080};

} // namespace

ConsentForm& ConsentForm::instance() {
    Scene& persistent = Engine::instance().scenes().persistent();
    if (auto* existing = persistent.findObjectOfType<ConsentForm>()) return *existing;
    return persistent.createObject("ConsentForm").addComponent<ConsentForm>();
}

ConsentForm* ConsentForm::existing() {
    Scene* persistent = Engine::exists() ? Engine::instance().scenes().persistentIfAlive() : nullptr;
    return persistent ? persistent->findObjectOfType<ConsentForm>() : nullptr;
}

void ConsentForm::awake() {
    if (!Renderer::exists()) return;
    // The overlay holds a Ref and tests it on each call, so a form already destroyed is not
    // painted.
    Renderer::instance().addOverlay([self = Ref<ConsentForm>(this)](Canvas2D& canvas) {
        if (self) self->paint(canvas);
    });
}

void ConsentForm::present(ConsentFormTexts texts, std::array<bool, 3> allowed, bool startWithOptions,
                          Answer answer) {
    texts_ = std::move(texts);
    allowed_ = allowed;
    options_ = startWithOptions;
    answer_ = std::move(answer);
    showing_ = true;
    Input::setBlocked(true);
}

void ConsentForm::update() {
    if (!showing_) return;
    Input::setBlocked(true); // an ad closing meanwhile must not hand the input back under the form
    for (Vector2 point : Input::pressesThisFrame()) {
        press(point);
        // Once a press has finished the form, the frame's remaining presses are dropped.
        if (!showing_) return;
    }
}

void ConsentForm::onDestroy() {
    // Gone unanswered (the game closes): the input must not stay blocked for whatever runs next.
    if (showing_) Input::setBlocked(false);
    showing_ = false;
}

void ConsentForm::press(Vector2 point) {
    if (!showing_) return;
    if (!options_) {
        if (acceptButton.contains(point)) {
            // Consenting to all overrides whatever values present was given.
            allowed_ = {true, true, true};
            finish();
        } else if (manageButton.contains(point)) {
            options_ = true;
        }
        // The press that opens the switches must not reach the options view too: confirmButton
        // overlaps both main-view buttons, so a tap at (800, 800) on manageButton would otherwise
        // also confirm at once.
        return;
    }
    // The switches start at y 390, 510 and 630 and are 80 high, so the last ends at 710, above
    // confirmButton at 760, and one tap cannot both flip a switch and confirm.
    for (int i = 0; i < int(allowed_.size()); ++i)
        if (switchAt(i).contains(point)) allowed_[std::size_t(i)] = !allowed_[std::size_t(i)];
    if (confirmButton.contains(point)) finish();
}

void ConsentForm::finish() {
    // The form is closed and the input released before the answer runs, so an answer that calls
    // present again keeps its new form and its block. Taking answer_ out first likewise keeps a
    // newly stored callback from being wiped.
    showing_ = false;
    Input::setBlocked(false);
    if (auto answer = std::exchange(answer_, nullptr)) answer(allowed_);
}

void ConsentForm::paintButton(Canvas2D& canvas, Rect rect, const std::string& text, bool primary) const {
    canvas.fillRect(rect, primary ? Color::hex(0x1a73e8) : Color::hex(0xe8eaed));
    canvas.drawText({.text = text,
                     .rect = rect,
                     .fontSize = 40,
                     .color = primary ? Color::white() : Color::hex(0x1a73e8),
                     .bold = true});
}

void ConsentForm::paint(Canvas2D& canvas) const {
    if (!showing_) return;
    canvas.fillRect(formBackdrop, Color(0, 0, 0, 0.7f));
    canvas.fillRect(card, Color::white());
    canvas.drawText({.text = texts_.title,
                     .rect = {card.x, card.y + 40, card.width, 90},
                     .fontSize = 64,
                     .color = Color::hex(0x202124),
                     .bold = true});
    if (!options_) {
        // The body spans y 340 to 720, which leaves 40 pixels above the buttons.
        canvas.drawText({.text = texts_.body,
                         .rect = {card.x + 80, card.y + 170, card.width - 160, 380},
                         .fontSize = 40,
                         .color = Color::hex(0x3c4043),
                         .align = TextAlign::Left,
                         .wrap = true});
        paintButton(canvas, manageButton, texts_.manage, false);
        paintButton(canvas, acceptButton, texts_.accept, true);
        return;
    }
    for (int i = 0; i < int(allowed_.size()); ++i) {
        Rect toggle = switchAt(i);
        bool on = allowed_[std::size_t(i)];
        canvas.drawText({.text = texts_.purposes[std::size_t(i)],
                         .rect = {card.x + 80, toggle.y, 700, toggle.height},
                         .fontSize = 44,
                         .color = Color::hex(0x202124),
                         .align = TextAlign::Left});
        canvas.fillRect(toggle, on ? Color::hex(0x1a73e8) : Color::hex(0xbdc1c6));
        // The knob keeps a margin of 6 pixels inside the switch: with the switch at x 1250 and 170
        // wide, it spans 1344 to 1414 when on and 1256 to 1326 when off.
        Rect knob{on ? toggle.x + toggle.width - 76 : toggle.x + 6, toggle.y + 6, 70, toggle.height - 12};
        canvas.fillRect(knob, Color::white());
    }
    paintButton(canvas, confirmButton, texts_.confirm, true);
}

} // namespace sd
