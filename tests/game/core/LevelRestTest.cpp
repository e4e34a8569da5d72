// Every place of every shipped level that a doll can come to rest on stops its air time: a doll lying
// still on spikes, a block, a crusher head or a pile of barrels earns no air awards.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/StandInController.h"
#include "game/core/Level.h"
#include "game/hazards/BounceWhenHit.h"
#include "game/hazards/Saw.h"
#include "game/hazards/Steam.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/Ground.h"
#include "game/ragdoll/GroundDetector.h"
#include "support/FreshPlayerData.h"
#include "support/ShippedLevels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sd {
namespace {

// A doll reduced to its hip: the part whose grounded test decides air time.
const Json restingDoll = {
    {"name", "Doll"},
    {"components", {{{"type", "Doll"}, {"id", 0}, {"pushStart", {{"ref", "PushStart"}}}}}},
    {"children",
     {{{"name", "PushStart"}},
      {{"name", "Hip"},
       {"components",
        {{{"type", "Rigidbody"}, {"mass", 5}}, {{"type", "BoxCollider"}, {"size", {1.6, 1.2}}}}}}}}};

// Saws, bumpers and steam vents throw the doll off: nothing rests on them.
bool throwsOff(const GameObject& object) {
    return object.getComponent<Saw>() || object.getComponent<BounceWhenHit>() || object.getComponent<Steam>();
}

class LevelRest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        test::standInController();
        Resources::add("Test/SmallDoll", restingDoll);
    }

    Engine engine;
    test::FreshPlayerData player;
};

TEST_P(LevelRest, ADollRestingOnAnyOfItsPlacesEarnsNoAirAwards) {
    GameObject* level = instantiate("Level/Level" + std::to_string(GetParam()));
    ASSERT_NE(level, nullptr);
    engine.frame(1.f / 60);

    // One doll dropped just above the middle of the top of every solid place.
    std::vector<Doll*> dolls;
    std::vector<std::string> places;
    for (Collider* place : level->getComponentsInChildren<Collider>()) {
        if (place->isTrigger() || throwsOff(place->gameObject())) continue;
        Rect box = place->bounds();
        GameObject* copy = instantiate("Test/SmallDoll");
        copy->transform().setPosition({box.x + box.width / 2, box.y + box.height + 1.2f, 0});
        dolls.push_back(copy->getComponent<Doll>());
        places.push_back(place->gameObject().name());
    }
    ASSERT_FALSE(dolls.empty());
    engine.frame(1.f / 60);
    std::vector<Collider*> hips;
    for (Doll* doll : dolls) {
        doll->StartSimulate(0, nullptr);
        hips.push_back(doll->hip->getComponent<Collider>());
    }
    for (std::size_t a = 0; a < hips.size(); ++a) // each doll meets the level alone
        for (std::size_t b = a + 1; b < hips.size(); ++b)
            Physics::ignoreCollision(*hips[a], *hips[b]);

    engine.run(180); // lands and settles
    // Then a second and a half more: a doll lying still gets no award for time in the air.
    std::vector<int> awards(dolls.size(), 0), lastCount;
    std::vector<Vector3> start;
    std::vector<float> moved(dolls.size(), 0);
    for (Doll* doll : dolls) {
        lastCount.push_back(doll->airCount);
        start.push_back(doll->hip->transform().position());
    }
    for (int step = 0; step < 90; ++step) {
        engine.frame(1.f / 60);
        for (std::size_t i = 0; i < dolls.size(); ++i) {
            if (dolls[i]->airCount > lastCount[i]) ++awards[i];
            lastCount[i] = dolls[i]->airCount;
            moved[i] = std::max(moved[i], (dolls[i]->hip->transform().position() - start[i]).magnitude());
        }
    }
    int resting = 0;
    for (std::size_t i = 0; i < dolls.size(); ++i) {
        // Moved away in the meantime: thrown off, or still on its way down.
        if (moved[i] > 1) continue;
        ++resting;
        EXPECT_EQ(awards[i], 0) << "air awarded to a doll at rest after a drop onto " << places[i] << " at "
                                << dolls[i]->hip->transform().position().x << ", "
                                << dolls[i]->hip->transform().position().y;
    }
    EXPECT_GT(resting, 0) << "every level has places to rest on";
}

// Crusher and piston heads move; one standing still (no stroke) shows a doll lying on a head.
TEST_F(LevelRest, ADollLyingOnAPistonHeadEarnsNoAirAwards) {
    GameObject* piston = instantiate("Hazard/Piston");
    ASSERT_NE(piston, nullptr);
    for (Component* c : piston->getComponentsInChildren<Component>())
        if (ComponentRegistry::nameOf(*c) == "Piston") c->setEnabled(false);
    Transform* head = piston->transform().find("Head");
    ASSERT_NE(head, nullptr);
    Rect box = head->gameObject().getComponent<Collider>()->bounds();
    Doll& doll = *instantiate("Test/SmallDoll")->getComponent<Doll>();
    doll.transform().setPosition({box.x + box.width / 2, box.y + box.height + 1.2f, 0});
    engine.frame(1.f / 60);
    doll.StartSimulate(0, nullptr);
    engine.run(120);
    int before = doll.airCount;
    float airTime = doll.TotalAirTime;
    engine.run(90);
    EXPECT_LT(doll.hip->rigidbody->velocity().magnitude(), 0.5f) << "lies on the head";
    EXPECT_EQ(doll.airCount, before);
    EXPECT_EQ(doll.TotalAirTime, airTime);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRest, ::testing::ValuesIn(test::shippedLevelIds()));

} // namespace
} // namespace sd
