#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/StandInController.h"
#include "game/hazards/Vehicle.h"
#include "game/hazards/VehicleWheel.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/Ground.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sd::test {
namespace {

// The wheeled vehicles as the game controller sets them up: vehicle and doll at a spawn point 2.5 above
// flat ground, the doll in the vehicle's first pose, the attempt running.
class WheeledVehiclesTest : public ::testing::TestWithParam<const char*> {
protected:
    static constexpr float spawnHeight = 2.5f;
    Engine engine;
    GameController* gc = nullptr;
    Vehicle* vehicle = nullptr;
    Doll* doll = nullptr;

    void SetUp() override {
        Time::setFixedDeltaTime(1.f / 60);
        GameObject& ground = GameObject::create("Ground");
        // The box is 10 high, so its top lies at height 0.
        ground.transform().setPosition({0, -5, 0});
        ground.addComponent<BoxCollider>().setSize({400, 10, 1});
        ground.addComponent<Ground>();

        gc = &standInController();

        GameObject* v = instantiate(GetParam());
        ASSERT_NE(v, nullptr);
        v->transform().setPosition({0, spawnHeight, 0});
        vehicle = v->getComponent<Vehicle>();
        ASSERT_NE(vehicle, nullptr);
        GameController::createGDLinks(v);
        GameObject* d = instantiate("Doll/Doll0");
        ASSERT_NE(d, nullptr);
        d->transform().setPosition({0, spawnHeight, 0});
        GameController::createGDLinks(d);
        doll = d->getComponent<Doll>();
        // One frame sets up both objects before the pose is loaded. The pose is looked up by the
        // vehicle's prefix, so the vehicle must exist first.
        engine.frame(1.f / 60);
        doll->loadPose(vehicle->prefix, 0);
        seconds(0.05f);
    }
    // The instance is static and would carry over into the next test.
    void TearDown() override { GameController::instance = nullptr; }

    void seconds(float s) {
        // Adding a half before the cut to int rounds to the nearest frame, so 0.05 s gives 3
        // frames even if the product falls just short of 3.
        for (int frames = int(s * 60 + 0.5f); frames > 0; --frames)
            engine.frame(1.f / 60);
    }
    Vector3 at() const { return vehicle->transform().position(); }
};

TEST_P(WheeledVehiclesTest, EveryHolderGripsABodyPieceAndNeverAWheel) {
    doll->StartSimulate(1, vehicle);
    // The grips are made by StartSimulate. Equal sizes mean that no holder was left without one.
    ASSERT_EQ(doll->holderJoints.size(), doll->Holders.size());
    for (const Ref<FixedJoint>& grip : doll->holderJoints) {
        ASSERT_TRUE(grip && grip->connectedBody()) << grip->gameObject().name();
        EXPECT_EQ(grip->connectedBody()->getComponent<VehicleWheel>(), nullptr)
            << grip->gameObject().name() << " holds " << grip->connectedBody()->gameObject().name();
    }
}

// Doll colliders inside vehicle colliders, or pieces that overlap each other, would kick at the release.
TEST_P(WheeledVehiclesTest, ReleasedAtPowerZeroItStandsOnItsWheelsAndHurtsNobody) {
    // Power zero still frees the parts, so any overlap shows up as movement, damage or a broken
    // joint within the second.
    doll->StartSimulate(0, vehicle);
    seconds(1);
    EXPECT_NEAR(at().x, 0, 0.2f);
    EXPECT_NEAR(at().y, spawnHeight, 0.15f) << "the wheels touch the ground in the template";
    EXPECT_EQ(gc->score.damageScore, 0);
    EXPECT_EQ(gc->score.boneBreakScore, 0);
    EXPECT_EQ(vehicle->totalBreaks, 0);
    EXPECT_TRUE(doll->holdVehicle());
}

TEST_P(WheeledVehiclesTest, FullPowerDrivesForwardWithTheDollAboard) {
    doll->StartSimulate(1, vehicle);
    seconds(2);
    EXPECT_GT(at().x, 10);
    EXPECT_EQ(vehicle->totalBreaks, 0);
    EXPECT_TRUE(doll->holdVehicle());
    EXPECT_LT(doll->TotalAirTime, 0.5f) << "riding on the ground is not air time";
}

// The wheels' spin is capped (20 rad/s): a motor aiming beyond the cap, or strong enough to lift the nose,
// pours its torque into the chassis instead, which rears up and flips over on flat ground.
TEST_P(WheeledVehiclesTest, FullPowerKeepsItOnItsWheelsOnFlatGround) {
    doll->StartSimulate(1, vehicle);
    float lowestUp = 1;
    for (int step = 0; step < 16; ++step) {
        seconds(0.25f);
        lowestUp = std::min(lowestUp, vehicle->transform().up().y);
    }
    EXPECT_GT(lowestUp, 0.8f) << "tilted beyond about 37 degrees";
    EXPECT_GT(at().x, 40) << "four seconds at full power";
}

// The name generator drops the eight characters of "Vehicle/", because a test name may not contain
// a slash.
INSTANTIATE_TEST_SUITE_P(Pool, WheeledVehiclesTest,
                         ::testing::Values("Vehicle/Bicycle", "Vehicle/Motorbike", "Vehicle/OldCar", "Vehicle/SportBike",
                                           "Vehicle/FashionCar", "Vehicle/SchoolBus", "Vehicle/ArmoredCar"),
                         [](const auto& info) { return std::string(info.param).substr(8); });

} // namespace
} // namespace sd::test
