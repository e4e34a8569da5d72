/*
 * Checks how queued input events become per-frame state. Injected or SDL events wait until
 * beginFrame, which publishes them; began, down, up and ended states then last a single frame. A
 * press and release that arrive together are spread over two frames so that neither is lost. The
 * SDL tests feed raw events through the same path and cover coordinate mapping, key and button
 * translation, duplicate events that SDL makes up, and finger ids.
 */
#include "engine/input/Input.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace sd;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Input is static, so a held button or touch would otherwise carry over into the next test.
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }

    // Feeds one event with a window-to-canvas mapping that doubles coordinates, so a position that
    // skipped the mapping is easy to spot.
    static void sdl(SDL_Event e) {
        Input::processSdlEvent(e, [](Vector2 window) { return window * 2.f; });
    }
};

// The `which` field names the mouse device. The default stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID marks a click that SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not pixels. The default
// touch id only has to differ from SDL_MOUSE_TOUCHID, which marks fingers derived from the mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID touchId = 7, SDL_FingerID fingerId = 1234) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks a key-down that the system generates while the key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

} // namespace

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsGoneTheFrameAfterItEnds) {
    Input::injectTouch(TouchPhase::Began, {100, 200});
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(100, 200));

    // With no new event, a finger that is still down turns from Began to Stationary.
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    // From (100, 200) by way of (110, 200) to (130, 190): the delta is measured from the previous
    // frame's position, not from the last event.
    Input::injectTouch(TouchPhase::Moved, {110, 200});
    Input::injectTouch(TouchPhase::Moved, {130, 190});
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2(30, -10)); // both moves of the frame

    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2(0, 0));

    Input::injectTouch(TouchPhase::Ended, {130, 190});
    Input::beginFrame();
    // An ended touch is still listed for this one frame, so the game can see the release.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);

    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEndedOnTheNextFrame) {
    Input::injectTouch(TouchPhase::Began, {10, 10});
    Input::injectTouch(TouchPhase::Moved, {12, 10});
    Input::injectTouch(TouchPhase::Ended, {12, 10});
    // The move is folded into the Began frame, which is why the position is already 12, but the
    // end is held back for the next frame.
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(12, 10));

    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);

    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersAreIndependent) {
    Input::injectTouch(TouchPhase::Began, {0, 0}, 0);
    Input::beginFrame();
    Input::injectTouch(TouchPhase::Began, {50, 50}, 1);
    Input::injectTouch(TouchPhase::Ended, {0, 0}, 0);
    Input::beginFrame();
    // The finger that ended and the one that began share this frame; neither replaces the other.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);

    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The argument is an index into the current list, not a finger id: once finger 0 is gone,
    // finger 1 moves to index 0.
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(5).fingerId, 0) << "out of range reads as a default touch";
}

TEST_F(InputTest, StrayTouchEventsAreIgnoredWithALogLine) {
    LogCapture log;
    Input::injectTouch(TouchPhase::Moved, {5, 5}, 3);
    Input::injectTouch(TouchPhase::Ended, {5, 5}, 4);
    Input::beginFrame();
    // A move or an end never creates a touch; only Began does.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(log.contains("finger 3 moved without having begun"));
    EXPECT_TRUE(log.contains("finger 4 ended without having begun"));
}

TEST_F(InputTest, MouseButtonDownHeldUpOverFrames) {
    Input::injectMouseButton(0, true, {300, 400});
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 400));

    Input::injectMouseMove({320, 410});
    Input::beginFrame();
    // Down and up are true only in the frame of the change, while getMouseButton follows the held
    // state through a move.
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(320, 410));

    Input::injectMouseButton(0, false, {330, 410});
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));

    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse never shows as a touch";
}

TEST_F(InputTest, ClickWithinOneFrameIsSplitOverTwoFrames) {
    Input::injectMouseButton(0, true, {1, 1});
    Input::injectMouseButton(0, false, {1, 1});
    Input::injectKey(Key::Space, true);
    Input::injectKey(Key::Space, false);
    // The press is published now and the release kept for the next frame. Applied together, they
    // would leave the button up and the click invisible to code that polls the held state.
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getKeyDown(Key::Space));
    EXPECT_TRUE(Input::getKey(Key::Space));

    Input::beginFrame();
    // The delayed release arrives without any new event.
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_TRUE(Input::getKeyUp(Key::Space));
    EXPECT_FALSE(Input::getKey(Key::Space));
}

TEST_F(InputTest, KeysScrollAndTextLastOneFrame) {
    Input::injectKey(Key::A, true);
    Input::injectScroll({0, 1});
    Input::injectScroll({0, 2});
    Input::injectText("h");
    Input::injectText("é");
    Input::beginFrame();
    EXPECT_TRUE(Input::getKeyDown(Key::A));
    EXPECT_FALSE(Input::getKeyDown(Key::B));
    // Scroll steps within a frame add up, 1 + 2 = 3, and text pieces are joined in order,
    // including characters of more than one byte.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(Input::inputString(), "hé");

    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyDown(Key::A));
    // The key was not released, so it stays held after its down state has passed.
    EXPECT_TRUE(Input::getKey(Key::A));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, UiClaimLastsUntilThePointerIsReleased) {
    Input::injectTouch(TouchPhase::Began, {0, 0}, 2);
    Input::injectMouseButton(0, true, {0, 0});
    Input::beginFrame();
    // Claims go by finger id, with a separate id for the mouse, so claiming finger 2 leaves finger
    // 0 to the game.
    Input::consumeForUI(2);
    Input::consumeForUI(Input::mousePointerId);
    EXPECT_TRUE(Input::isConsumedByUI(2));
    EXPECT_FALSE(Input::isConsumedByUI(0));

    Input::injectTouch(TouchPhase::Ended, {0, 0}, 2);
    Input::injectMouseButton(0, false, {0, 0});
    Input::beginFrame();
    EXPECT_TRUE(Input::isConsumedByUI(2)) << "the release belongs to the UI too";
    EXPECT_TRUE(Input::isConsumedByUI(Input::mousePointerId));

    // The claim ends one frame after the release, together with the pointer's own ended state.
    Input::beginFrame();
    EXPECT_FALSE(Input::isConsumedByUI(2));
    EXPECT_FALSE(Input::isConsumedByUI(Input::mousePointerId));
}

TEST_F(InputTest, KeyNamesRoundTripIgnoringCase) {
    struct Case {
        const char* name;
        Key key;
    };
    for (Case c :
         {Case{"Space", Key::Space}, Case{"escape", Key::Escape}, Case{"ENTER", Key::Enter},
          Case{"a", Key::A}, Case{"Z", Key::Z}, Case{"7", Key::Num7}, Case{"Backspace", Key::Backspace},
          Case{"Delete", Key::Delete}, Case{"Ctrl", Key::Ctrl}, Case{"Left", Key::Left}}) {
        // Stops at a wrong or unknown name, since the next check uses the name of the same key.
        ASSERT_EQ(keyFromName(c.name), c.key) << c.name;
        EXPECT_EQ(keyFromName(keyName(c.key)), c.key) << c.name;
    }
    // Only exact names match: a known name with extra letters gives no key.
    EXPECT_EQ(keyFromName("Spacebar"), std::nullopt);
    EXPECT_EQ(keyFromName(""), std::nullopt);
}

TEST_F(InputTest, SdlMouseAndKeysAreTranslated) {
    // SDL numbers the middle button 2 and the right button 3, while Input uses 0 for left, 1 for
    // right and 2 for middle. The right button therefore reads as 1 below.
    sdl(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    sdl(key(SDL_KEYDOWN, SDLK_RETURN));
    sdl(key(SDL_KEYDOWN, SDLK_RSHIFT));
    sdl(key(SDL_KEYDOWN, SDLK_F5)); // not a tracked key
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports the opposite sign, so 1.5 is expected as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    sdl(wheel);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event, so the copy is bounded by that array's
    // size.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ok");
    sdl(text);
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(20, 40)) << "window pixels mapped to the canvas";
    EXPECT_TRUE(Input::getKeyDown(Key::Enter));
    EXPECT_TRUE(Input::getKeyDown(Key::Shift));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1.5f));
    EXPECT_EQ(Input::inputString(), "ok");

    sdl(key(SDL_KEYDOWN, SDLK_RETURN, 1)); // auto-repeat is not a new press
    // The first key-down was never followed by a key-up, so Enter still counts as held while its
    // down state stays false.
    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyDown(Key::Enter));
    EXPECT_TRUE(Input::getKey(Key::Enter));
}

TEST_F(InputTest, SdlSynthesisedEventsAreNotCountedTwice) {
    // A tap on a touch screen: SDL reports the finger and a made-up mouse click.
    sdl(finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    // Marked as coming from touch, so it must be dropped; otherwise one tap would act as both a
    // touch and a left click.
    sdl(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 135, SDL_TOUCH_MOUSEID));
    // A mouse click: SDL reports the click and a made-up finger.
    sdl(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5));
    // The reverse case: a finger made up from the mouse, which must not add a second touch.
    sdl(finger(SDL_FINGERDOWN, 0.1f, 0.1f, SDL_MOUSE_TOUCHID, 1));
    Input::beginFrame();

    // Only the real finger remains. Its (0.5, 0.25) on a 1920 by 1080 canvas is (960, 270), and
    // the doubling mapping makes that (1920, 540).
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    // No window in tests: the finger's window counts as canvas-sized, then goes through windowToCanvas.
    EXPECT_EQ(Input::getTouch(0).position, Vector2(1920, 540));
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    // The middle click came from a real mouse and so gets through, as button 2.
    EXPECT_TRUE(Input::getMouseButtonDown(2));

    sdl(finger(SDL_FINGERUP, 0.5f, 0.25f));
    // The made-up release has to be dropped too, or the game would see a button go up that never
    // went down.
    sdl(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 480, 135, SDL_TOUCH_MOUSEID));
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}

// SDL's finger ids can be large, so they are mapped to the lowest free small number: 9001 becomes
// 0 and 9002 becomes 1.
TEST_F(InputTest, SdlFingersGetSmallReusedIds) {
    sdl(finger(SDL_FINGERDOWN, 0, 0, 7, 9001));
    sdl(finger(SDL_FINGERDOWN, 0, 0, 7, 9002));
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);

    sdl(finger(SDL_FINGERUP, 0, 0, 7, 9001));
    Input::beginFrame();
    // The first frame shows the finger as Ended; the second removes it, and its id is free by
    // then.
    Input::beginFrame();
    sdl(finger(SDL_FINGERDOWN, 0.5f, 0, 7, 9003));
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The list keeps the order in which touches began, so the newcomer is at index 1 although its
    // id is 0.
    EXPECT_EQ(Input::getTouch(1).fingerId, 0) << "the freed id is taken again";
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
}
