/*
 * Plays a virtual SDL pad against a power bar and checks the hold, the release, unplugging and the
 * stick thresholds. The pad's state is set through SDL, and frames() then moves the resulting
 * events into the input queue before stepping the engine. A change to the pad therefore has no
 * effect on the game until frames() runs.
 */
#include "ScreensFixture.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/StandInController.h"
#include "game/screens/PowerBar.h"

#include <SDL.h>

using namespace sd;
using namespace sd::test;

namespace {

// A power bar over a stand-in controller, driven by a pad on SDL's virtual joystick driver: what a real
// controller does, from its SDL events on.
class Gamepad : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Input::reset();
        ASSERT_TRUE(Gamepads::start());
        gc = &standInController(GAMESTATE::PREGAME_READY);
        GameObject& root = GameObject::create("PowerBar");
        bar = &root.addComponent<PowerBar>();
        bar->imageSprite = Ref<UISprite>(make<UISprite>("Fill", &root));
        bar->dismount = Ref<GameObject>(make<UIButton>("Dismount").gameObject());
        bar->reset = Ref<GameObject>(make<UIButton>("Reset").gameObject());
        bar->ready = Ref<GameObject>(make<UIButton>("Ready").gameObject());
        bar->gc = Ref<GameController>(*gc);
        frames(1);
    }
    // The pad goes first and a frame follows, so its removal is handled while Gamepads is still
    // running. A test that has already unplugged it left device at -1, which skips the second
    // detach.
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        frames(1);
        Gamepads::stop();
        Input::reset();
        GameController::instance = {};
        ScreensTest::TearDown();
    }

    void attach() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        // SDL finds a joystick by instance id once it has been opened. Nothing here opens it, so
        // this frame must deliver the added event that makes the game do so.
        frames(1);
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr);
    }
    void detach() {
        SDL_JoystickDetachVirtual(device);
        device = -1;
        joystick = nullptr;
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    }

    // Frames as the game runs them: SDL's events into the input queue, then the engine frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            // The queue is drained before beginFrame so that this frame's engine step already sees
            // the input.
            while (SDL_PollEvent(&e))
                Input::processSdlEvent(e, [](Vector2 p) { return p; });
            Input::beginFrame();
            engine.frame(dt);
        }
    }

    static constexpr float dt = 1.f / 60.f;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    GameController* gc = nullptr;
    PowerBar* bar = nullptr;
};

// Thirty frames at 1/60 are the half second. On release the bar may swing for one more frame,
// hence the tolerance of one step.
TEST_F(Gamepad, HoldingAForHalfASecondLaunchesWithTheBarWhereItWas) {
    attach();
    ASSERT_EQ(Gamepads::connected().size(), 1u);
    button(SDL_CONTROLLER_BUTTON_A, true);
    frames(30);
    EXPECT_TRUE(bar->down);
    float held = bar->Value();
    EXPECT_GT(held, 0.5f);
    button(SDL_CONTROLLER_BUTTON_A, false);
    frames(1);
    EXPECT_FALSE(bar->down);
    EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);
    EXPECT_NEAR(bar->Value(), held, PowerBar::swingSpeed * dt + 1e-5f);
}

// A is never released here, so the key has to come up through the unplugging itself.
TEST_F(Gamepad, UnpluggedMidHoldTheBarDoesNotStayHeld) {
    attach();
    button(SDL_CONTROLLER_BUTTON_A, true);
    frames(10);
    ASSERT_TRUE(bar->down);
    detach();
    frames(2);
    EXPECT_FALSE(bar->down);
    EXPECT_FALSE(Input::getKey(Key::PadA));
    EXPECT_TRUE(Gamepads::connected().empty());
    float after = bar->Value();
    frames(10);
    EXPECT_EQ(bar->Value(), after) << "the swing stopped with the pad";

    attach(); // plugged back in, it works again
    EXPECT_EQ(Gamepads::connected().size(), 1u);
    // Puts bar and controller back to the start of an attempt, so the new hold does not depend on
    // what the forced release led to.
    bar->prepare();
    gc->setState(GAMESTATE::PREGAME_READY);
    button(SDL_CONTROLLER_BUTTON_A, true);
    frames(3);
    EXPECT_TRUE(bar->down);
}

// Between a quarter and a half the stick keeps whatever it had: 0.4 does not press, yet 0.3 after
// 0.6 still holds.
TEST_F(Gamepad, TheLeftStickPressesDirectionsPastHalfWayAndLetsGoInsideAQuarter) {
    attach();
    auto stick = [&](float fraction) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(fraction * 32767));
        frames(1);
    };
    stick(0.4f);
    EXPECT_FALSE(Input::getKey(Key::PadRight));
    stick(0.6f);
    EXPECT_TRUE(Input::getKeyDown(Key::PadRight));
    stick(0.3f);
    EXPECT_TRUE(Input::getKey(Key::PadRight)) << "held until back inside a quarter";
    stick(0.1f);
    EXPECT_FALSE(Input::getKey(Key::PadRight));
    stick(-0.7f);
    EXPECT_TRUE(Input::getKeyDown(Key::PadLeft));
}

} // namespace
