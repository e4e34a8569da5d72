/*
 * Drives one green button with injected touches and mouse presses and checks the order of its
 * events, its look, and whether a press also reaches the game world. Events are written as words
 * into a journal string, so a single comparison covers both which ones fired and in what order.
 * Injected input takes effect when a frame runs, so the checks on it follow a frame.
 */
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "ui/UiFixture.h"

using namespace sd;
using namespace sd::test;

namespace {

// World code: counts the presses it is allowed to see.
struct WorldTapCounter : Component {
    int taps = 0;
    void update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::getTouch(i);
            // Relies on the UI claiming the touch before update() runs; otherwise a press on the
            // button would be counted here as well.
            if (t.phase == TouchPhase::Began && !Input::isConsumedByUI(t.fingerId)) ++taps;
        }
        if (Input::getMouseButtonDown(0) && !Input::isConsumedByUI(Input::mousePointerId)) ++taps;
    }
};

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        auto& sprite = widget<UISprite>("Play", {200, 100}); // canvas rect (860, 490, 200, 100)
        sprite.color = Color(0, 1, 0, 1);
        button = &sprite.gameObject().addComponent<UIButton>();
        button->onPress.add(this, [this] { journal += "press "; });
        button->onRelease.add(this, [this] { journal += "release "; });
        button->onClick.add(this, [this] { journal += "click "; });
        world = &GameObject::create("World").addComponent<WorldTapCounter>();
    }
    UIButton* button;
    WorldTapCounter* world;
    std::string journal;
    // Both points share y 520; x 900 lies within the button's 860..1060 and x 700 lies to the left
    // of it.
    const Vector2 inside{900, 520}, outside{700, 520};
};

} // namespace

TEST_F(ButtonTest, ClickNeedsPressAndReleaseInside) {
    tap(inside);
    EXPECT_EQ(journal, "press release click ");

    journal.clear();
    swipe(inside, outside);
    EXPECT_EQ(journal, "press release ") << "released outside: no click";

    journal.clear();
    swipe(outside, inside);
    EXPECT_EQ(journal, "") << "a press that began elsewhere is not the button's";
}

TEST_F(ButtonTest, MouseClicksLikeATouch) {
    Input::injectMouseButton(0, true, inside);
    Input::injectMouseButton(0, false, inside); // same frame: the release arrives a frame later
    frame();
    EXPECT_EQ(journal, "press ");
    frame();
    EXPECT_EQ(journal, "press release click ");
}

TEST_F(ButtonTest, DisabledButtonRaisesNothingButStillKeepsTheTouchFromTheWorld) {
    button->setInteractable(false);
    tap(inside);
    EXPECT_EQ(journal, "");
    EXPECT_EQ(world->taps, 0);
    // Green 1 becomes 0.55 while alpha stays 1, so the tint darkens the button and does not fade
    // it.
    EXPECT_EQ(button->target->color, Color(0, 0.55f, 0, 1)) << "disabled tint";

    button->setInteractable(true);
    // No frame has run since setInteractable(), so the colour is put back within that call.
    EXPECT_EQ(button->target->color, Color(0, 1, 0, 1));
    tap(inside);
    EXPECT_EQ(journal, "press release click ");
}

TEST_F(ButtonTest, PressedLookIsShownWhileHeldAndUndoneAfter) {
    Input::injectTouch(TouchPhase::Began, inside);
    frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->transform().localScale(), Vector3(0.95f, 0.95f, 0.95f));
    EXPECT_EQ(button->target->color, Color(0, 0.85f, 0, 1));

    Input::injectTouch(TouchPhase::Ended, inside);
    frame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->transform().localScale(), Vector3::one());
    EXPECT_EQ(button->target->color, Color(0, 1, 0, 1));
}

TEST_F(ButtonTest, TouchOnUiIsConsumedAndTouchOnEmptySpaceReachesTheWorld) {
    Input::injectTouch(TouchPhase::Began, inside, 0);
    Input::injectTouch(TouchPhase::Began, outside, 1);
    frame();
    EXPECT_TRUE(Input::isConsumedByUI(0));
    EXPECT_FALSE(Input::isConsumedByUI(1));
    EXPECT_EQ(world->taps, 1) << "only the touch on empty space";
    EXPECT_TRUE(ui().isPointerOverUI());

    // Both fingers are lifted and the mouse is moved to empty space, so no pointer is left over
    // the button when isPointerOverUI() is asked again.
    Input::injectTouch(TouchPhase::Ended, inside, 0);
    Input::injectTouch(TouchPhase::Ended, outside, 1);
    frame();
    frame();
    Input::injectMouseMove(outside);
    frame();
    EXPECT_FALSE(ui().isPointerOverUI());

    Input::injectMouseButton(0, true, inside);
    frame();
    EXPECT_TRUE(Input::isConsumedByUI(Input::mousePointerId));
    // Still 1 from the second finger: the button claimed the mouse press.
    EXPECT_EQ(world->taps, 1);
}

TEST_F(ButtonTest, InactiveOrTransparentButtonsTakeNoTouch) {
    button->gameObject().setActive(false);
    tap(inside);
    EXPECT_EQ(world->taps, 1);

    button->gameObject().setActive(true);
    button->target->alpha = 0;
    tap(inside);
    // The count carries on from the first tap, so 2 means that the fully transparent button let
    // its tap through too.
    EXPECT_EQ(world->taps, 2);
    EXPECT_EQ(journal, "");
}

TEST_F(ButtonTest, TopmostWidgetTakesThePress) {
    // 400 x 400 around the canvas centre spans x 760..1160 and y 340..740, which covers the whole
    // button.
    auto& cover = widget("Dialog", {400, 400}, {0, 0});
    cover.blocksInput = true;
    tap(inside);
    EXPECT_EQ(journal, "") << "the dialog lies over the button";
    EXPECT_EQ(world->taps, 0);

    cover.depth = -1; // now below the button among the scene roots
    tap(inside);
    EXPECT_EQ(journal, "press release click ");
}
