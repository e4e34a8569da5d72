#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace sd {

// This frame's touches, mouse, wheel, keys and typed text. Positions are canvas pixels (1920 x 1080, origin
// top left, y down).
//
// SDL events and injected ones enter one queue; `beginFrame`, called by the application once per frame
// before the engine frame, turns the queue into this frame's state. Each finger, mouse button and key
// changes at most once per frame: a press and release that arrive together show as a press this frame and
// a release the next, so every press is seen by someone. Moves in between are merged.
//
// Game code reads either touches or the mouse: the mouse never appears as a touch, and the mouse events SDL
// makes up from touches (and the touches it makes up from the mouse) are ignored.
class Input {
public:
    // The pointer id of the primary mouse button, for isConsumedByUI.
    static constexpr int mousePointerId = -1;

    static int touchCount();
    static Touch getTouch(int index); // a default Touch for an index out of range

    // Buttons: 0 left (primary), 1 right, 2 middle.
    static bool getMouseButtonDown(int button); // pressed this frame
    static bool getMouseButton(int button);     // held
    static bool getMouseButtonUp(int button);   // released this frame
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta(); // wheel movement this frame; y > 0 scrolls up (away from the user)

    static bool getKeyDown(Key key);
    static bool getKey(Key key);
    static bool getKeyUp(Key key);
    static const std::string& inputString();               // UTF-8 text typed this frame
    static const std::vector<std::string>& droppedFiles(); // paths of files dropped on the window this frame

    // Set by the UI when a touch (or the primary mouse button, mousePointerId) starts on a widget that takes
    // input; it stays set until that finger or button has been released, so world gestures leave it alone.
    static bool isConsumedByUI(int pointerId);
    static void consumeForUI(int pointerId);

    // A full-screen view in front of the game (an advertisement) takes all input: while blocked, touches,
    // mouse buttons, the wheel, keys and text read as nothing; the view reads presses with pressesThisFrame.
    static void setBlocked(bool blocked);
    static bool isBlocked();
    // Where fingers and the primary mouse button went down this frame, blocked or not.
    static std::vector<Vector2> pressesThisFrame();

    // Shows the on-screen keyboard on phones while a text field has focus.
    static void setTextInputActive(bool active);

    // Application side.
    static void beginFrame();
    // Mouse positions are window pixels, finger positions are scaled from the window's size (a window that
    // cannot be found counts as canvas-sized); windowToCanvas maps window pixels to canvas pixels.
    static void processSdlEvent(const SDL_Event& event,
                                const std::function<Vector2(Vector2)>& windowToCanvas);

    // Scripts and tests: these enter the same queue as SDL events.
    static void injectTouch(TouchPhase phase, Vector2 position, int fingerId = 0);
    static void injectMouseButton(int button, bool down, Vector2 position);
    static void injectMouseMove(Vector2 position);
    static void injectScroll(Vector2 delta);
    static void injectKey(Key key, bool down);
    static void injectText(std::string_view utf8);
    static void injectDrop(std::string_view path);

    // Forgets every event and all state (tests).
    static void reset();
};

} // namespace sd
