/*
 * Plays position, scale, rotation, alpha and colour tweens with fixed time steps and checks the
 * values at known moments. Steps of 0.05 s keep the sums easy: 10 frames are half a second. The
 * finish events of tweens made by the tween() helper go into one counter, which tells a run that
 * ended once from one that repeats or goes on. The last test checks the easing curves alone,
 * without an engine.
 */
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "ui/UiFixture.h"

using namespace sd;
using namespace sd::test;

namespace {

class TweenTest : public UiFixture {
protected:
    template <typename T> T& tween(float duration) {
        T& t = node.gameObject().addComponent<T>();
        t.duration = duration;
        t.onFinished.add(this, [this] { ++finished; });
        return t;
    }
    // Calls the base fixture's helper from an initializer, which works because the base class,
    // engine included, is built before this class's members.
    UIWidget& node = widget("Node", {10, 10});
    int finished = 0;
};

} // namespace

TEST_F(TweenTest, EachTweenEndsOnItsTargetValueAndFinishesOnce) {
    auto& move = tween<TweenPosition>(0.5f);
    move.from = {0, 0, 0};
    move.to = {-360, 200, 0};
    auto& scale = tween<TweenScale>(0.5f);
    scale.to = {2, 2, 1};
    auto& turn = tween<TweenRotation>(0.5f);
    turn.to = {0, 0, 90};
    auto& fade = tween<TweenAlpha>(0.5f);
    fade.from = 1;
    fade.to = 0.25f;
    auto& tint = tween<TweenColor>(0.5f);
    tint.from = Color::white();
    tint.to = Color(1, 0, 0, 1);

    frames(20, 0.05f); // one second, twice the duration
    EXPECT_EQ(node.transform().localPosition(), Vector3(-360, 200, 0));
    EXPECT_EQ(node.transform().localScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(node.transform().localEulerAngles().z, 90, 1e-3);
    EXPECT_FLOAT_EQ(node.alpha, 0.25f);
    EXPECT_EQ(node.color, Color(1, 0, 0, 1));
    // Five tweens, one event each; the extra half second would show up a second one.
    EXPECT_EQ(finished, 5);
    EXPECT_FALSE(move.enabled()) << "a finished tween switches itself off";
}

TEST_F(TweenTest, DelayHoldsTheStartThenTheCurveShapesTheWay) {
    auto& move = tween<TweenPosition>(1);
    move.to = {100, 0, 0};
    move.delay = 0.5f;
    move.curve = Ease::EaseIn;
    // The tween is switched off and rewound first, so the motion that follows shows that
    // playForward() switches it on again.
    move.setEnabled(false);
    move.resetToBeginning();
    move.playForward();
    frames(10, 0.05f); // the delay
    EXPECT_NEAR(node.transform().localPosition().x, 0, 1e-3);
    frames(10, 0.05f); // half the duration
    EXPECT_NEAR(node.transform().localPosition().x, 25, 1e-3) << "ease in: a quarter of the way at half time";
    frames(10, 0.05f);
    EXPECT_NEAR(node.transform().localPosition().x, 100, 1e-3);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, PlayReverseReturnsToTheStart) {
    auto& move = tween<TweenPosition>(0.4f);
    move.from = {-680, 0, 0};
    move.to = {-270, 0, 0};
    frames(10, 0.05f);
    EXPECT_EQ(node.transform().localPosition().x, -270);

    move.playReverse();
    frames(2, 0.05f);
    // Two frames are 0.1 s, a quarter of 0.4 s, so a quarter of the 410 between the ends is
    // covered: -270 - 102.5 = -372.5.
    EXPECT_NEAR(node.transform().localPosition().x, -270 - 410 * 0.25f, 1e-3);
    frames(10, 0.05f);
    EXPECT_EQ(node.transform().localPosition().x, -680);
    EXPECT_EQ(finished, 2) << "once per run";

    move.resetToBeginning(); // reverse: its beginning is `to`
    EXPECT_EQ(node.transform().localPosition().x, -270);
}

TEST_F(TweenTest, MenusAnimateWhileTheGameIsPausedUnlessToldOtherwise) {
    auto& real = tween<TweenAlpha>(0.5f);
    real.from = 1;
    real.to = 0;
    GameObject& other = GameObject::create("Other");
    auto& scaled = other.addComponent<TweenScale>();
    scaled.duration = 0.5f;
    scaled.to = {3, 3, 3};
    scaled.ignoreTimeScale = false;

    Time::setTimeScale(0);
    frames(20, 0.05f);
    Time::setTimeScale(1);
    // The alpha tween ran to its end on real time; the scale tween saw no time pass and still has
    // its starting scale.
    EXPECT_EQ(node.alpha, 0);
    EXPECT_EQ(other.transform().localScale(), Vector3::one());
}

TEST_F(TweenTest, PingPongGoesBackAndForthWithoutFinishing) {
    auto& pulse = tween<TweenScale>(0.5f);
    pulse.to = {2, 2, 2};
    pulse.style = TweenStyle::PingPong;
    frames(15, 0.05f); // 0.75 s: at the far end by 0.5 s, halfway back by 0.75 s
    EXPECT_NEAR(node.transform().localScale().x, 1.5f, 1e-3);
    EXPECT_FALSE(pulse.isPlayingForward());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(pulse.enabled());
}

TEST(EaseTest, CurvesRunFromZeroToOne) {
    for (Ease e :
         {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::BackOut, Ease::BounceOut}) {
        EXPECT_NEAR(ease(e, 0), 0, 1e-5) << int(e);
        EXPECT_NEAR(ease(e, 1), 1, 1e-5) << int(e);
        EXPECT_NEAR(ease(e, 2), 1, 1e-5) << "clamped " << int(e);
    }
    // BackOut passes 1 on the way although it ends on 1, so code that uses a curve must cope with
    // values beyond the target.
    EXPECT_GT(ease(Ease::BackOut, 0.7f), 1) << "overshoots";
    EXPECT_GT(ease(Ease::EaseOut, 0.5f), 0.5f);
    EXPECT_LT(ease(Ease::EaseIn, 0.5f), 0.5f);
}
