/*
 * Checks how a window fits the fixed 1920 x 1080 canvas into its own size and how it tracks focus.
 * The mapping test uses headless windows of several shapes. The focus test needs a real window,
 * because it feeds in hand-made SDL events that carry a window id.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace sd;

namespace {

SDL_Event windowEvent(const Window& window, Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    // A headless window has no SDL window to ask for an id, so 0 is used.
    e.window.windowID = window.headless() ? 0 : SDL_GetWindowID(SDL_RenderGetWindow(window.sdlRenderer()));
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

} // namespace

TEST(WindowTest, LetterboxMapsTheCanvasIntoAnyShape) {
    struct Case {
        int width, height;
        Rect viewport;
    };
    // The smaller scale wins and the rest is split into two equal bars. For 1000 x 1000 the scale
    // is 1000 / 1920, the height 562.5 and each bar (1000 - 562.5) / 2 = 218.75. For 2000 x 500
    // the height decides and the bars are at the sides.
    for (Case c : {Case{1920, 1080, {0, 0, 1920, 1080}}, Case{1000, 1000, {0, 218.75f, 1000, 562.5f}},
                   Case{2000, 500, {555.5555f, 0, 888.8889f, 500}}}) {
        SCOPED_TRACE(c.width);
        Window window({c.width, c.height, true});
        Rect v = window.canvasViewport();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-2);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-2);
        EXPECT_NEAR(v.width, c.viewport.width, 1e-2);
        EXPECT_NEAR(v.height, c.viewport.height, 1e-2);
        Vector2 corner = window.canvasToWindow({1920, 1080});
        EXPECT_NEAR(corner.x, v.x + v.width, 1e-2);
        EXPECT_NEAR(corner.y, v.y + v.height, 1e-2);
        Vector2 back = window.windowToCanvas(window.canvasToWindow({480, 270}));
        EXPECT_NEAR(back.x, 480, 1e-2);
        EXPECT_NEAR(back.y, 270, 1e-2);
    }
}

TEST(WindowTest, FocusFollowsWindowAndAppEventsAndRaisesOnChangeOnly) {
    Window window({640, 360, false}); // the test runner's dummy video driver gives a real window
    ASSERT_FALSE(window.headless()) << SDL_GetError();
    std::vector<bool> raised;
    window.focusChanged.add(&raised, [&raised](bool focused) { raised.push_back(focused); });
    EXPECT_TRUE(window.hasFocus());

    window.handleEvent(windowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(window.hasFocus());
    // Focus is already lost, so this event must not raise a second notification.
    window.handleEvent(windowEvent(window, SDL_WINDOWEVENT_MINIMIZED));
    window.handleEvent(windowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(window.hasFocus());
    window.handleEvent(appEvent(SDL_APP_WILLENTERBACKGROUND));
    window.handleEvent(appEvent(SDL_APP_DIDENTERBACKGROUND));
    window.handleEvent(appEvent(SDL_APP_DIDENTERFOREGROUND));
    // Six events give four changes: minimizing, and the second of the two background events,
    // repeat a state already reported.
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false, true}));

    SDL_Event other = windowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    // Any id other than the window's own will do.
    other.window.windowID += 1000;
    window.handleEvent(other);
    EXPECT_TRUE(window.hasFocus()) << "events of another window are not ours";
}
