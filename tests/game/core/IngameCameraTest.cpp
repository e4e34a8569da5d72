/*
 * Checks the camera's smoothing arithmetic and framing size as plain functions first, then the
 * follow and prop views of a real camera object. The smoothing both reads and rewrites the
 * velocity passed to it, so separate motions need separate variables. The view tests call
 * followView and propView directly with a fixed step; the engine itself runs only where a timed
 * shake has to advance. The camera starts at size 10 and depth -10, and the follow sizes are
 * worked out from that start.
 */
#include "game/core/IngameCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/core/PropPlacer.h"

#include <gtest/gtest.h>
#include <limits>

namespace sd {
namespace {

constexpr float step = 1.f / 60;
constexpr float noLimit = std::numeric_limits<float>::infinity();

TEST(SmoothDamp, NumbersApproachWithoutPassingTheTarget) {
    struct Case {
        const char* what;
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float expected; // NaN: only check it is between current and target
        float expectedVelocity;
    };
    // NaN can mark these rows because it is never a real expected result. It has to be found with
    // isnan, since NaN is unequal even to itself.
    const float between = std::numeric_limits<float>::quiet_NaN();
    // First row, by the formula of the next test: omega = 20, x = 2, e = 1 / 6.8, so the unclamped
    // result would be 1 + (-1 + 8) / 6.8 = 2.03. That is past the target 1, so the target itself
    // and velocity 0 are expected.
    const Case cases[] = {
        {"a fast carried velocity would overshoot: clamped", 0, 1, 100, 0.1f, noLimit, 0.1f, 1, 0},
        {"overshoot from above", 5, 2, -200, 0.1f, noLimit, 0.1f, 2, 0},
        {"at the target it stays", 3, 3, 0, 0.1f, noLimit, step, 3, 0},
        {"a normal step moves part of the way", 0, 10, 0, 0.1f, noLimit, step, between, 0},
    };
    for (const Case& c : cases) {
        float v = c.velocity;
        float r = IngameCamera::SmoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
        if (std::isnan(c.expected)) {
            EXPECT_GT(r, c.current) << c.what;
            EXPECT_LT(r, c.target) << c.what;
        } else {
            EXPECT_FLOAT_EQ(r, c.expected) << c.what;
            EXPECT_FLOAT_EQ(v, c.expectedVelocity) << c.what;
        }
    }
}

TEST(SmoothDamp, MatchesTheCriticallyDampedStep) {
    // omega = 20, x = 1/3, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3); delta = -10; k = -200 / 60.
    float v = 0;
    float r = IngameCamera::SmoothDamp(0, 10, v, 0.1f, noLimit, step);
    // In numbers, e is about 0.717, the new position about 0.44 and the new velocity about 47.8.
    double x = 1.0 / 3, e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x), k = -200.0 / 60;
    EXPECT_NEAR(r, 10 + (-10 + k) * e, 1e-4);
    EXPECT_NEAR(v, (0 - 20 * k) * e, 1e-3);
}

TEST(SmoothDamp, SpeedLimitCapsTheDistanceConsidered) {
    // With S x T = 1 the target 100 units away is treated as 1 unit away.
    float limited = 0, free = 0;
    float a = IngameCamera::SmoothDamp(0, 100, limited, 0.1f, 10, step);
    float b = IngameCamera::SmoothDamp(0, 1, free, 0.1f, noLimit, step);
    EXPECT_FLOAT_EQ(a, b);
}

TEST(SmoothDamp, VectorsClampTheLengthAndStopAtTheTarget) {
    Vector3 v{500, 500, 0};
    Vector3 r = IngameCamera::SmoothDamp({0, 0, 0}, {1, 1, 0}, v, 0.1f, noLimit, 0.1f);
    EXPECT_EQ(r, (Vector3{1, 1, 0}));
    EXPECT_EQ(v, Vector3::zero());

    // The vector (30, 40) is 50 long and the limit allows 1, which leaves (0.6, 0.8). Limiting
    // each axis by itself would give (1, 1).
    Vector3 limited, free;
    Vector3 a = IngameCamera::SmoothDamp({0, 0, 0}, {30, 40, 0}, limited, 0.1f, 10, step);
    Vector3 b = IngameCamera::SmoothDamp({0, 0, 0}, {0.6f, 0.8f, 0}, free, 0.1f, noLimit, step);
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
}

TEST(PropsViewSize, FramesThePlacerBoxWithAFloorOfTwenty) {
    // Two placers 4 apart: a 10 x 6 box, 10 x 0.85 x 0.65 = 5.525, below 25.
    EXPECT_FLOAT_EQ(IngameCamera::propsViewSize({0, 0}, {4, 0}), 20);
    // Here the box is 60 + 6 = 66 wide and 10 + 6 = 16 high, so the width decides and the size is
    // 36.465.
    EXPECT_FLOAT_EQ(IngameCamera::propsViewSize({-30, 0}, {30, 10}), 66 * 0.85f * 0.65f);
    // Taller than wide: the height counts 1.5 times.
    EXPECT_FLOAT_EQ(IngameCamera::propsViewSize({0, 0}, {2, 30}), 36 * 1.5f * 0.65f);
}

class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& object = GameObject::create("Main Camera");
    Camera& camera = addCamera();
    IngameCamera& ic = object.addComponent<IngameCamera>();

    // Size and depth are set before IngameCamera is added, so it meets a camera that already has
    // its starting values. It uses object, which is therefore declared earlier.
    Camera& addCamera() {
        object.transform().setPosition({0, 0, -10});
        Camera& c = object.addComponent<Camera>();
        c.orthographicSize = 10;
        return c;
    }
    void follow(Vector3 point, int steps) {
        for (int i = 0; i < steps; ++i)
            ic.followView(point, step);
    }
    // Fills the camera's placer list directly, so the prop view can be tested without a level.
    PropPlacer& placerAt(Vector3 p) {
        GameObject& o = GameObject::create("Placer");
        o.transform().setPosition(p);
        PropPlacer& placer = o.addComponent<PropPlacer>();
        ic.loadedPropPlacers.emplace_back(placer);
        return placer;
    }
};

TEST_F(CameraTest, ARestingDollIsSeenAtSevenTenthsOfTheInitialSize) {
    follow({0, 0, 0}, 120);
    EXPECT_NEAR(camera.orthographicSize, 7, 1e-3);
    EXPECT_EQ(object.transform().position(), (Vector3{0, 0, -10})); // never moves in depth
}

TEST_F(CameraTest, LagZoomsOutUpToMaxZoom) {
    ic.setTimeZoom(1e6f); // the camera all but stands still, so the lag stays 10
    follow({10, 0, 0}, 1);
    EXPECT_NEAR(ic._newOrtho, 21, 1e-3); // 0.7 x 3 x the initial 10

    // From 30 the same lag would ask for 0.7 x 3 x 30 = 63, so the limit of 40 applies.
    ic._originOrtho = 30;
    follow({10, 0, 0}, 1);
    EXPECT_FLOAT_EQ(ic._newOrtho, 40);
}

TEST_F(CameraTest, TheFollowViewCatchesUpWithAMovingTarget) {
    follow({5, 3, 0}, 120);
    EXPECT_NEAR(object.transform().position().x, 5, 1e-3);
    EXPECT_NEAR(object.transform().position().y, 3, 1e-3);
}

TEST_F(CameraTest, OverlappingShakesEndWhenTheFirstEnds) {
    engine.frame(step);
    ic.Shake(1, 0.5f);
    engine.run(30, step);
    // By itself this shake would last until 2.5 s. The strength is already 0 after 62 frames, 1.03
    // s, because the end of the first shake clears it for both.
    ic.Shake(2, 0.3f);
    EXPECT_FLOAT_EQ(ic._shakeStrength, 0.3f);
    engine.run(32, step); // the first shake's second is over
    EXPECT_FLOAT_EQ(ic._shakeStrength, 0);

    // While the strength is 0 the follow view is not shaken.
    follow({0, 0, 0}, 200);
    EXPECT_EQ(object.transform().position(), (Vector3{0, 0, -10}));
}

TEST_F(CameraTest, AShakeOffsetsTheViewOnlyWhileTheClockRuns) {
    follow({0, 0, 0}, 200);
    // Written directly, with no shake routine running that could set it back to 0 during the test.
    ic._shakeStrength = 0.5f;
    Time::setTimeScale(0);
    follow({0, 0, 0}, 1);
    EXPECT_EQ(object.transform().position(), (Vector3{0, 0, -10}));
    Time::setTimeScale(1);
    follow({0, 0, 0}, 1);
    Vector3 p = object.transform().position();
    EXPECT_NE(p, (Vector3{0, 0, -10}));
    EXPECT_LE(std::abs(p.x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(p.y), 0.5f + 1e-4f);
}

TEST_F(CameraTest, OnePlacerIsFramedAtSizeFifty) {
    placerAt({8, 4, 0});
    for (int i = 0; i < 60; ++i)
        ic.propView(step);
    // The comparison is exact, so within 60 steps the view has to land on the placer and not
    // merely come close.
    EXPECT_EQ(object.transform().position(), (Vector3{8, 4, -10}));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 50);
}

TEST_F(CameraTest, SeveralPlacersAreFramedByTheirWidenedBox) {
    placerAt({-30, 0, 0});
    placerAt({30, 10, 0});
    // This one lies inside the box of the other two, so neither the centre (0, 5) nor the width of
    // 66 changes.
    placerAt({0, 5, 0});
    for (int i = 0; i < 60; ++i)
        ic.propView(step);
    EXPECT_EQ(object.transform().position(), (Vector3{0, 5, -10}));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 66 * 0.85f * 0.65f);
}

TEST_F(CameraTest, ThePropViewWithoutPlacersLeavesTheCamera) {
    ic.propView(step);
    EXPECT_EQ(object.transform().position(), (Vector3{0, 0, -10}));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 10);
}

} // namespace
} // namespace sd
