/*
 * Swings a power bar between empty and full while the dismount button is held, and passes the
 * value reached to the game controller on release. update reads the keys, moves the bar and brings
 * up the reset button once its delay has passed. prepare, propsplacing and simulating each set
 * which buttons show at that stage. The power has no field of its own: it lives in the sprite's
 * fill amount, so without a sprite it stays 0.
 */
#include "game/screens/PowerBar.h"

#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameController.h"
#include "game/services/AdsController.h"

namespace sd {

SD_COMPONENT(PowerBar);

void PowerBar::reflect(Fields<PowerBar>& f) {
    f.field("imageSprite", &PowerBar::imageSprite, "filled sprite showing the power")
        .field("down", &PowerBar::down, "dismount button held")
        .field("side", &PowerBar::side, "swing direction, +1 or -1, 0 before the first swing")
        .field("dismount", &PowerBar::dismount, "button held to swing, released to launch")
        .field("reset", &PowerBar::reset, "button that starts the attempt over")
        .field("ready", &PowerBar::ready, "button that leaves the prop view")
        .field("gc", &PowerBar::gc, "game controller; its instance when empty");
}

float PowerBar::Value() const { return imageSprite ? imageSprite->fillAmount : 0; }

void PowerBar::setValue(float value) {
    if (imageSprite) imageSprite->fillAmount = Mathf::clamp01(value);
}

void PowerBar::start() {
    if (!gc) gc = GameController::instance;
    setValue(0);
    down = false;
    bindButtons();
    prepare();
}

void PowerBar::bindButtons() {
    auto button = [](const Ref<GameObject>& object) {
        return object ? object->getComponent<UIButton>() : nullptr;
    };
    if (UIButton* b = button(dismount)) {
        // Press and release are bound separately, not as a click, because the length of the hold
        // sets the power.
        b->onPress.add(this, [this] { dismountDown(); });
        b->onRelease.add(this, [this] { dismountUp(); });
    }
    if (UIButton* b = button(reset)) b->onClick.add(this, [this] { resetDismount(); });
    if (UIButton* b = button(ready)) b->onClick.add(this, [this] { readyDismount(); });
}

void PowerBar::onDestroy() {
    // Clears all three events on each button, so this needn't follow which button uses which
    // event.
    for (const Ref<GameObject>& object : {dismount, reset, ready})
        if (UIButton* b = object ? object->getComponent<UIButton>() : nullptr) {
            b->onPress.remove(this);
            b->onRelease.remove(this);
            b->onClick.remove(this);
        }
}

void PowerBar::prepare() {
    setValue(0);
    // Drops a deadline left from the previous attempt, which would otherwise bring up the reset
    // button in the middle of the new one.
    resetDue_.reset();
    if (dismount) dismount->setActive(true);
    if (reset) reset->setActive(false);
    if (ready) ready->setActive(false);
}

void PowerBar::propsplacing() {
    if (dismount) dismount->setActive(false);
    if (reset) reset->setActive(false);
    if (ready) ready->setActive(true);
}

void PowerBar::simulating() {
    if (AdsController::instance) AdsController::instance->countTime = true;
    if (dismount) dismount->setActive(false);
    if (ready) ready->setActive(false);
    // The reset button is not shown yet; update calls ShowReset once this time is reached.
    resetDue_ = Time::time() + resetDelay;
    Log::info("Start Simulate");
}

void PowerBar::dismountDown() { down = true; }

void PowerBar::dismountUp() {
    down = false;
    if (gc) gc->startSimulate(Value());
}

void PowerBar::resetDismount() {
    if (gc) gc->resetSimulate();
    Log::info("Reset Simulate");
}

void PowerBar::readyDismount() {
    if (gc) gc->readySimulate();
}

void PowerBar::ShowReset() {
    // Cleared so that update doesn't call this again on every following frame.
    resetDue_.reset();
    if (reset) reset->setActive(true);
}

void PowerBar::endHold() { down = false; }

// Hidden, the bar never sees the release; the hold ends here so it does not swing on when shown again.
void PowerBar::onDisable() { endHold(); }

// Space and the gamepad's A stand for the dismount button, only while that button is on screen. A belongs to
// the focus highlight while one shows (it presses the focused button, which may be this one).
void PowerBar::readSpaceKey() {
    UISystem* ui = gameObject().scene().findSystem<UISystem>();
    bool padA = !(ui && ui->focusedControl());
    bool pressed = Input::getKeyDown(Key::Space) || (padA && Input::getKeyDown(Key::PadA));
    bool released = Input::getKeyUp(Key::Space) || (padA && Input::getKeyUp(Key::PadA));
    if (pressed && dismount && dismount->activeInHierarchy()) dismountDown();
    // A release counts only while a hold is running, so letting go of the key after endHold
    // launches nothing.
    if (released && down) dismountUp();
}

void PowerBar::update() {
    // Checked ahead of the early returns below, so the reset button comes up on time even with a
    // screen in front or no button held.
    if (resetDue_ && Time::time() >= *resetDue_) ShowReset();
    // A screen opened over the HUD (the item list) takes the keys and ends a hold.
    if (gc && gc->screenInFront()) {
        endHold();
        return;
    }
    // Read before the test of down, so a key press starts the swing in the same frame.
    readSpaceKey();
    if (!down) return;
    setValue(Value() + Time::deltaTime() * float(side) * swingSpeed);
    // setValue clamps, so the ends are hit exactly: 0.98 plus a step of 0.05 becomes 1 and turns
    // the bar round. On the first swing side is 0 and the bar stays at 0 for one frame, until the
    // branch for the lower end sets side to 1.
    if (Value() >= 1)
        side = -1;
    else if (Value() <= 0)
        side = 1;
}

} // namespace sd
