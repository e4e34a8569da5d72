// Every shipped level starts its attempt standing: the doll's feet on its tower and every vehicle's wheels
// on its deck, neither hovering above what is under it nor sunk into it; and the tower or deck itself stands
// on something, joined through touching pieces to the level's walls rather than floating in the air.
#include "engine/physics/Collider.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/StandInController.h"
#include "game/core/Level.h"
#include "game/core/WorldBox.h"
#include "game/progress/PlayerPersistentData.h"
#include "support/FreshPlayerData.h"
#include "support/ShippedLevels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sd {
namespace {

// How far a resting body may be off the surface under it: a hair of air, or a hair sunk in.
constexpr float hover = 0.15f, sunk = 0.05f;

std::vector<std::string> vehiclePool() {
    std::ifstream in(std::string(SD_CONTENT_DIR) + "/Progress/GameFlowData.json");
    Json flow = Json::parse(in);
    for (const Json& c : flow["components"])
        if (c.contains("vehiclePoolPrefab")) return c["vehiclePoolPrefab"].get<std::vector<std::string>>();
    return {};
}

// The top of the highest static solid of the level under the box's span that the box's bottom is not far
// below; none when nothing is under it.
std::optional<float> surfaceUnder(const GameObject& level, Rect box) {
    std::optional<float> top;
    for (Collider* c : level.getComponentsInChildren<Collider>()) {
        if (c->isTrigger() || c->attachedRigidbody()) continue;
        Rect r = c->bounds();
        bool under = r.x < box.x + box.width && r.x + r.width > box.x && r.y + r.height <= box.y + 1;
        if (under && (!top || r.y + r.height > *top)) top = r.y + r.height;
    }
    return top;
}

// The static solid pieces of the level, as boxes.
std::vector<Rect> solidPieces(const GameObject& level) {
    std::vector<Rect> boxes;
    for (Collider* c : level.getComponentsInChildren<Collider>())
        if (!c->isTrigger() && !c->attachedRigidbody()) boxes.push_back(c->bounds());
    return boxes;
}

bool touching(Rect a, Rect b) {
    constexpr float slack = 0.05f;
    return a.x <= b.x + b.width + slack && b.x <= a.x + a.width + slack && a.y <= b.y + b.height + slack &&
           b.y <= a.y + a.height + slack;
}

// Whether the piece whose top is `surface` under the span [x, x + width] is joined, through a chain of touching
// solid pieces, to one of the given wall boxes.
bool joinedToWalls(const std::vector<Rect>& pieces, const std::vector<Rect>& walls, float x, float width,
                   float surface) {
    std::vector<Rect> reached, open;
    for (const Rect& r : pieces)
        if (r.x < x + width && r.x + r.width > x && std::abs(r.y + r.height - surface) < 0.01f) open.push_back(r);
    auto seen = [&](const Rect& r) {
        return std::any_of(reached.begin(), reached.end(), [&](const Rect& q) {
            return q.x == r.x && q.y == r.y && q.width == r.width && q.height == r.height;
        });
    };
    while (!open.empty()) {
        Rect r = open.back();
        open.pop_back();
        if (seen(r)) continue;
        reached.push_back(r);
        for (const Rect& w : walls)
            if (touching(r, w)) return true;
        for (const Rect& q : pieces)
            if (!seen(q) && touching(r, q)) open.push_back(q);
    }
    return false;
}

class LevelSpawn : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        test::standInController(GAMESTATE::PREGAME_READY);
        level = instantiate("Level/Level" + std::to_string(GetParam()));
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->getComponent<Level>(), nullptr);
    }

    // Puts the template's copy at the spawn and says how far its solid bottom is above the surface.
    void expectStanding(const std::string& tmpl, const Ref<GameObject>& spawn) {
        ASSERT_TRUE(spawn) << tmpl << ": the level names no spawn point";
        GameObject* copy = instantiate(tmpl);
        ASSERT_NE(copy, nullptr) << tmpl;
        // Bodies take up a move of their transform only at the next physics step, so the box is measured
        // where the copy was made and carried to the spawn, as the game's move carries the whole tree.
        std::optional<Rect> box = WorldBox::solidColliders(*copy);
        ASSERT_TRUE(box) << tmpl << " has no solid parts";
        Vector3 move = spawn->transform().position() - copy->transform().position();
        box->x += move.x;
        box->y += move.y;
        std::optional<float> surface = surfaceUnder(*level, *box);
        ASSERT_TRUE(surface) << tmpl << " stands over nothing at x " << box->x;
        float gap = box->y - *surface;
        EXPECT_LE(gap, hover) << tmpl << " hovers above its spawn's surface at y " << *surface;
        EXPECT_GE(gap, -sunk) << tmpl << " is sunk into its spawn's surface at y " << *surface;
        GameObject::destroy(*copy);
        engine.frame(1.f / 60);
    }

    Engine engine;
    test::FreshPlayerData player;
    GameObject* level = nullptr;
};

TEST_P(LevelSpawn, TheDollStandsOnItsTowerAndEveryVehicleOnItsDeck) {
    Level& info = *level->getComponent<Level>();
    engine.frame(1.f / 60);
    expectStanding("Doll/Doll0", info.noVehicleSpawn);
    std::vector<std::string> pool = vehiclePool();
    ASSERT_FALSE(pool.empty());
    for (const std::string& vehicle : pool)
        expectStanding(vehicle, info.vehicleSpawn);
}

// A deck hung in the air (or a tower standing on nothing) fails here even when the spawn on it is right.
TEST_P(LevelSpawn, WhatEverySpawnStandsOnIsJoinedToTheLevelsWalls) {
    Level& info = *level->getComponent<Level>();
    engine.frame(1.f / 60);
    std::vector<Rect> walls;
    for (Transform* child : level->transform().children())
        if (child->gameObject().name() == "BackWall" || child->gameObject().name() == "FarWall")
            if (auto* c = child->gameObject().getComponent<Collider>()) walls.push_back(c->bounds());
    ASSERT_EQ(walls.size(), 2u) << "the level names no back and far wall";
    std::vector<Rect> pieces = solidPieces(*level);
    for (const auto& [tmpl, spawn] : {std::pair{std::string("Doll/Doll0"), info.noVehicleSpawn},
                                      std::pair{vehiclePool().front(), info.vehicleSpawn}}) {
        GameObject* copy = instantiate(tmpl);
        ASSERT_NE(copy, nullptr) << tmpl;
        std::optional<Rect> box = WorldBox::solidColliders(*copy);
        ASSERT_TRUE(box) << tmpl;
        Vector3 move = spawn->transform().position() - copy->transform().position();
        box->x += move.x;
        box->y += move.y;
        std::optional<float> surface = surfaceUnder(*level, *box);
        ASSERT_TRUE(surface) << tmpl << " stands over nothing";
        EXPECT_TRUE(joinedToWalls(pieces, walls, box->x, box->width, *surface))
            << "what " << tmpl << " stands on at y " << *surface << " floats: no chain of touching pieces joins it"
            << " to the level's walls";
        GameObject::destroy(*copy);
        engine.frame(1.f / 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSpawn, ::testing::ValuesIn(test::shippedLevelIds()),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });

} // namespace
} // namespace sd
