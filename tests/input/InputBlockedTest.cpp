/*
 * Checks that blocking input hides touches, buttons, keys and text from the game's queries while
 * pressesThisFrame still reports where presses landed. Held state is tracked underneath, so
 * lifting the block reveals it without another event.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

class InputBlockedTest : public ::testing::Test {
protected:
    // Input is static state shared by the process, so a block or a held key would leak into the
    // next test.
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputBlockedTest, HidesEverythingFromTheGameButPressesStillReachTheView) {
    Input::setBlocked(true);
    Input::injectTouch(TouchPhase::Began, {100, 200}, 0);
    Input::injectMouseButton(0, true, {300, 400});
    Input::injectKey(Key::Space, true);
    Input::injectText("a");
    Input::beginFrame();

    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getKeyDown(Key::Space));
    EXPECT_TRUE(Input::inputString().empty());
    // Touch and mouse presses share one list, in the order injected.
    std::vector<Vector2> presses = Input::pressesThisFrame();
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], (Vector2{100, 200}));
    EXPECT_EQ(presses[1], (Vector2{300, 400}));

    // Unblocked, what is still held shows again.
    Input::setBlocked(false);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_TRUE(Input::getKey(Key::Space));
}

} // namespace
