#include "game/hazards/Piston.h"

#include "MechanicalFixture.h"

#include <cmath>
#include <vector>

using namespace sd;
using namespace sd::test;

namespace {

// Writes down where the mover is at every fixed step.
class Track : public Component {
public:
    Rigidbody* mover = nullptr;
    std::vector<Vector3> positions;
    void fixedUpdate() override { positions.push_back(mover->position()); }
};

class PistonTest : public MechanicalTest {
protected:
    Piston& piston(float delay, float rotation) {
        GameObject& root = GameObject::create("Piston");
        root.transform().setPosition({3, 2, 0});
        root.transform().setEulerAngles({0, 0, rotation});
        GameObject& head = GameObject::create("Head", &root.transform());
        head.transform().setLocalPosition({0, 1, 0}); // the pump starts from local zero
        Rigidbody& rb = head.addComponent<Rigidbody>();
        rb.setIsKinematic(true);
        head.addComponent<BoxCollider>();
        Piston& p = root.addComponent<Piston>();
        p.mover = Ref<Rigidbody>(rb);
        p.amount = 0.5f;
        p.time = 0.25f; // 1/30 of a unit per step, 15 steps a stroke
        p.delay = delay;
        Track& track = root.addComponent<Track>();
        track.mover = &rb;
        return p;
    }
    // Signed moves between fixed steps along `axis`, leaving out the first `skip` of them.
    static std::vector<float> moves(const Track& track, Vector3 axis, size_t skip) {
        std::vector<float> out;
        for (size_t i = 1 + skip; i < track.positions.size(); ++i)
            out.push_back(Vector3::dot(track.positions[i] - track.positions[i - 1], axis));
        return out;
    }
};

TEST_F(PistonTest, WithoutADelayItPumpsAlongItsUpEveryStepWithoutAPause) {
    Piston& p = piston(0, 90); // up is world -x
    seconds(1.2f);
    EXPECT_FLOAT_EQ(p.speed, 2);
    const Track& track = *p.getComponent<Track>();
    ASSERT_GT(track.positions.size(), 60u);
    Vector3 up{-1, 0, 0};
    // The first recorded step is the one at local zero.
    EXPECT_NEAR(Vector3::distance(track.positions[1], {3, 2, 0}), 0, 1e-4f);
    std::vector<float> m = moves(track, up, 2);
    int turns = 0;
    float lowest = 0, along = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_NEAR(std::abs(m[i]), 1.f / 30, 1e-4f) << "step " << i;
        if (i > 0 && (m[i] > 0) != (m[i - 1] > 0)) ++turns;
        along += m[i];
        lowest = std::min(lowest, along);
    }
    EXPECT_GE(turns, 3);
    EXPECT_NEAR(lowest, -0.5f, 1.f / 30 + 1e-4f);
    for (const Vector3& pos : track.positions)
        EXPECT_NEAR(pos.y, 2, 1e-4f);
}

TEST_F(PistonTest, TheDelayPausesOnlyAfterTheInwardStroke) {
    Piston& p = piston(0.1f, 0);
    seconds(1.5f);
    std::vector<float> m = moves(*p.getComponent<Track>(), {0, 1, 0}, 2);
    // Runs of standing still, and the direction of the stroke just before each.
    std::vector<float> pauseAfter;
    for (size_t i = 1; i < m.size(); ++i)
        if (std::abs(m[i]) < 1e-6f && std::abs(m[i - 1]) > 1e-6f) pauseAfter.push_back(m[i - 1]);
    ASSERT_GE(pauseAfter.size(), 2u);
    for (float before : pauseAfter)
        EXPECT_LT(before, 0) << "a pause after the outward stroke";
}

TEST_F(PistonTest, RandomDrawsTheStrokeTimeAndDelayInTheirRanges) {
    for (int i = 0; i < 20; ++i) {
        Piston& p = piston(0, 0);
        p.random = true;
        engine.frame(step);
        EXPECT_GE(p.time, 0.3f);
        EXPECT_LE(p.time, 0.65f);
        EXPECT_GE(p.delay, 0.f);
        EXPECT_LE(p.delay, 0.12f);
        EXPECT_FLOAT_EQ(p.speed, p.amount / p.time);
    }
}

} // namespace
