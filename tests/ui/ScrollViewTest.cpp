/*
 * Drives a vertical scroll list with injected touches and wheel steps, then reads where its
 * content came to rest. The fixture builds the view, the content and its rows once per test, and
 * every check rests on the content's local y: 150 is the top end and 350 the bottom end. Input is
 * injected before a frame and takes effect when that frame runs. Canvas y grows downwards but UI y
 * grows upwards, so a finger moving to a smaller canvas y raises the content's y.
 */
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "ui/UiFixture.h"

using namespace sd;
using namespace sd::test;

namespace {

// A 400 x 300 list in the middle of the canvas (canvas rect 760, 390, 400, 300) holding five rows of
// 400 x 100: the content is 500 tall, so it may scroll up by at most 200.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() {
        auto& view = widget("List", {400, 300});
        scroll = &view.gameObject().addComponent<UIScrollView>();
        content = &GameObject::create("Content", &view.transform()).transform();
        // The view's top edge is 150 above its centre, so the content's origin sits there and the
        // rows hang below it.
        content->setLocalPosition({0, 150, 0});
        for (int i = 0; i < 5; ++i) {
            // Row centres are at -50, -150 and so on to -450 under the content, which puts the
            // last row's bottom edge at -500. As children of the content they move with it.
            auto& row = widget("Row" + std::to_string(i), {400, 100}, {0, -50.f - 100.f * float(i)}, content);
            rows.push_back(&row.gameObject().addComponent<UIButton>());
        }
        scroll->content = Ref<GameObject>(content->gameObject());
    }
    float contentY() const { return content->localPosition().y; }

    UIScrollView* scroll;
    Transform* content;
    std::vector<UIButton*> rows;
    const Vector2 centre{960, 540};
};

} // namespace

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
    Input::injectTouch(TouchPhase::Began, centre);
    frame();
    for (int i = 1; i <= 4; ++i) {
        Input::injectTouch(TouchPhase::Moved, centre - Vector2{0, 25.f * float(i)});
        frame();
    }
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(contentY(), 250, 1e-3) << "finger up 100: the list follows it up";
    Input::injectTouch(TouchPhase::Ended, centre - Vector2{0, 100});
    frame();
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, DragPastTheEndStretchesThenSpringsBack) {
    Input::injectTouch(TouchPhase::Began, centre);
    frame();
    for (int i = 1; i <= 8; ++i) {
        Input::injectTouch(TouchPhase::Moved, centre + Vector2{0, 25.f * float(i)});
        frame();
    }
    // The finger went 200 down, so a list that followed it fully would give 200 here.
    float stretched = 150 - contentY();
    EXPECT_GT(stretched, 50);
    EXPECT_LT(stretched, 200) << "past the top the list lags the finger";

    Input::injectTouch(TouchPhase::Ended, centre + Vector2{0, 200});
    frames(60);
    EXPECT_NEAR(contentY(), 150, 1e-3);
    EXPECT_EQ(scroll->overshoot(), Vector2(0, 0));
}

TEST_F(ScrollViewTest, FlingKeepsMovingButStopsInsideTheBounds) {
    // The drag alone brings the content from 150 to about 250, so the last 100 to the bottom end
    // has to come from momentum.
    swipe(centre + Vector2{0, 50}, centre - Vector2{0, 50}, 2); // 100 up in two frames
    float atRelease = contentY();
    frame();
    EXPECT_GT(contentY(), atRelease) << "momentum carries on after the release";
    frames(120);
    EXPECT_NEAR(contentY(), 350, 1e-3) << "stopped at the bottom end";
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollViewTest, MovesOnRealTimeWhileTheGameIsPaused) {
    content->setLocalPosition({0, 100, 0}); // 50 below the top end
    // Frames still get their normal dt at a time scale of 0, so a list moved by game time would
    // stay at 100.
    Time::setTimeScale(0);
    frames(60);
    Time::setTimeScale(1);
    EXPECT_NEAR(contentY(), 150, 1e-3);
}

TEST_F(ScrollViewTest, ResetPositionAndSmallContentRestAtTheTop) {
    content->setLocalPosition({30, 320, 0}); // scrolled and pushed sideways
    scroll->resetPosition();
    EXPECT_EQ(content->localPosition(), Vector3(30, 150, 0)) << "vertical list: x is not its business";

    for (int i = 1; i < 5; ++i)
        rows[std::size_t(i)]->gameObject().setActive(false); // one row of 100 in a view of 300
    // At y 0 the one row left spans 0 to -100, wholly inside the view, yet it still has to move up
    // to the top. Hidden rows don't count towards the content's size. No frame runs here, so the
    // correction is immediate.
    content->setLocalPosition({0, 0, 0});
    scroll->restrictWithinBounds();
    EXPECT_NEAR(contentY(), 150, 1e-3);
}

TEST_F(ScrollViewTest, DraggingOnARowScrollsWithoutClickingAndATapClicks) {
    int clicks = 0;
    for (UIButton* row : rows)
        row->onClick.add(this, [&] { ++clicks; });
    swipe(centre, centre - Vector2{0, 60}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(rows[2]->isPressed());
    frames(60);

    // Back at the top, the centre of the view is the middle of the second row, canvas y 490 to
    // 590, so the tap lands on exactly one button.
    scroll->resetPosition();
    tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, RowsClippedOutOfTheViewTakeNoTouch) {
    int clicks = 0;
    rows[4]->onClick.add(this, [&] { ++clicks; }); // its rect is below the view: canvas y 790..890
    tap({960, 840});
    EXPECT_EQ(clicks, 0);
    // The touch stays free for the game, since a clipped row must not swallow it.
    EXPECT_FALSE(Input::isConsumedByUI(0));
}

TEST_F(ScrollViewTest, WheelScrollsAndStaysInBounds) {
    Input::injectMouseMove(centre);
    Input::injectScroll({0, -1}); // wheel down: show what is below
    frame();
    EXPECT_NEAR(contentY(), 150 + scroll->wheelStep, 1e-3);
    // Ten more steps would pass the end. Unlike a drag, the wheel doesn't stretch the list: it
    // stands at 350 after the same frame.
    Input::injectScroll({0, -10});
    frame();
    EXPECT_NEAR(contentY(), 350, 1e-3);
}

TEST_F(ScrollViewTest, BeyondSaysHowMuchOfTheContentLiesPastEachEdge) {
    UIScrollView::Beyond start = scroll->beyond();
    EXPECT_NEAR(start.top, 0, 1e-3);
    EXPECT_NEAR(start.bottom, 200, 1e-3) << "two rows below the view";
    EXPECT_NEAR(start.left, 0, 1e-3);
    EXPECT_NEAR(start.right, 0, 1e-3);
    // Top and bottom add up to 200 at either end, the 500 of content less the 300 of view.
    content->setLocalPosition({0, 350, 0});
    EXPECT_NEAR(scroll->beyond().top, 200, 1e-3);
    EXPECT_NEAR(scroll->beyond().bottom, 0, 1e-3);
}
