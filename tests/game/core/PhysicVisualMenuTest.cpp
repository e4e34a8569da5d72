#include "game/core/PhysicVisualMenu.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/hazards/Vehicle.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

class PhysicVisualMenuTest : public ::testing::Test {
protected:
    // The ride draws its vehicle at random: a fixed seed keeps the pick from depending on earlier tests.
    PhysicVisualMenuTest() { Random::seed(0); }

    Engine engine;

    ~PhysicVisualMenuTest() override {
        Time::setTimeScale(1);
        Resources::clearCache();
    }
    PhysicVisualMenu& ride(const char* path) {
        GameObject* root = instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        return *root->getComponent<PhysicVisualMenu>();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60)
            engine.frame(1.f / 60);
    }
};

TEST_F(PhysicVisualMenuTest, TheShippedRideTakesAVehicleOfItsListAndLaunchesItFourTimesAsFast) {
    PhysicVisualMenu& menu = ride("Menu/BackgroundRide");
    ASSERT_TRUE(menu.doll);
    run(0.05f);
    ASSERT_TRUE(menu.vehicle) << "every template of the list is a vehicle";
    EXPECT_EQ(menu.doll->savedPrefix, menu.vehicle->prefix);
    EXPECT_FALSE(menu.doll->allowSound);
    EXPECT_FALSE(menu.doll->pushStart->activeSelf()) << "the on-foot launch marker has no use on a vehicle";
    EXPECT_EQ(Time::timeScale(), 1);

    run(0.1f);
    EXPECT_EQ(Time::timeScale(), 4);
    EXPECT_TRUE(menu.doll->onVehicle);
    // Launched on its vehicle: every vehicle takes the launch, though not every one runs an engine.
    EXPECT_EQ(menu.doll->holdingVehicle.get(), menu.vehicle.get());
    EXPECT_FALSE(menu.doll->hip->rigidbody->isKinematic()) << "a ragdoll now";
}

TEST_F(PhysicVisualMenuTest, WithoutVehiclesTheDollIsPushedOffOnFoot) {
    Resources::add("Test/RideOnFoot", Json::parse(R"({"base": "Menu/BackgroundRide",
        "components": [{"type": "PhysicVisualMenu", "spawnableVehiclePrefabs": []}]})"));
    PhysicVisualMenu& menu = ride("Test/RideOnFoot");
    run(0.15f);
    EXPECT_FALSE(menu.vehicle);
    EXPECT_FALSE(menu.doll->onVehicle);
    EXPECT_FALSE(menu.doll->pushStart->activeSelf()) << "the push hides the marker";
    EXPECT_GT(menu.doll->hip->rigidbody->velocity().magnitude(), 1);
}

} // namespace
} // namespace sd
