/*
 * Checks the menu's background ride from its launch to its replacement. The ride tests instantiate
 * a template into the fixture's engine, step that engine in fixed frames and read the doll, the
 * vehicle and the clock between runs. The rule for ending a ride is checked apart, by calling
 * rideOver on bare menus with made-up speeds and times.
 */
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

    // The time scale is global and a vehicle launch leaves it at 4, so later tests would inherit
    // it. Clearing the cache drops the templates that tests add.
    ~PhysicVisualMenuTest() override {
        Time::setTimeScale(1);
        Resources::clearCache();
    }
    PhysicVisualMenu& ride(const char* path) {
        GameObject* root = instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        return *root->getComponent<PhysicVisualMenu>();
    }
    // Steps whole frames until the time is covered, so a span between frames rounds up: 0.04 s
    // takes 3 frames.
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

TEST_F(PhysicVisualMenuTest, ARideAtRestOrRunLongIsOver) {
    PhysicVisualMenu menu;
    menu.restSeconds = 1;
    menu.longestRide = 10;
    // The arguments are speed and elapsed seconds. The fast step wipes out the first slow 0.6 s,
    // then two slow steps add up to 1.2 s, past the limit of 1. All five steps total 2.9 s, so the
    // cap of 10 plays no part.
    EXPECT_FALSE(menu.rideOver(5, 0.5f));
    EXPECT_FALSE(menu.rideOver(0.2f, 0.6f));
    EXPECT_FALSE(menu.rideOver(3, 0.6f)) << "moving again starts the rest over";
    EXPECT_FALSE(menu.rideOver(0.2f, 0.6f));
    EXPECT_TRUE(menu.rideOver(0.2f, 0.6f)) << "a second below the rest speed";

    PhysicVisualMenu restless;
    restless.longestRide = 2;
    // 1.5 s stays under the cap of 2; the next step brings the total to 2.5 s.
    EXPECT_FALSE(restless.rideOver(9, 1.5f));
    EXPECT_TRUE(restless.rideOver(9, 1)) << "however it moves, a long ride ends";
}

TEST_F(PhysicVisualMenuTest, AFinishedRideMakesWayForAFreshOne) {
    Resources::add("Test/ShortRide", Json::parse(R"({"base": "Menu/BackgroundRide",
        "components": [{"type": "PhysicVisualMenu", "longestRide": 0.5, "ridePrefab": "Test/ShortRide"}]})"));
    // The Ref turns false once its object is destroyed, so it can still be asked after the ride
    // has gone.
    Ref<GameObject> first(ride("Test/ShortRide").gameObject());
    run(0.3f);
    EXPECT_TRUE(first);
    run(0.5f);
    EXPECT_FALSE(first) << "the old ride is gone";
    PhysicVisualMenu* next = engine.scenes().active().findObjectOfType<PhysicVisualMenu>();
    ASSERT_NE(next, nullptr) << "a new ride took its place";
    run(0.2f);
    EXPECT_FALSE(next->doll->hip->rigidbody->isKinematic()) << "and it is launched";
}

} // namespace
} // namespace sd
