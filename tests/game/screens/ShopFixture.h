/*
 * Gives shop tests a player and a catalogue without the shipped item templates. SetUp opens the
 * store and creates the player; a test then calls makeFlow, which turns plain item lists into
 * registered templates and instantiates a GameFlowData that refers to them by path. The resource
 * cache is cleared on both sides of a test, because the registered paths are process-wide and
 * repeat between tests.
 */
#pragma once

#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace sd::test {

// A fresh engine and preference store, English texts, the player's data and a GameFlowData whose pools hold
// small item templates: "items" maps a category to (id, price, name) triples.
class ShopTest : public ::testing::Test {
protected:
    struct Item {
        int id;
        int price;
        const char* name;
    };

    void SetUp() override {
        ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
        Locale::setOverride("English");
        Resources::clearCache();
        // Created after the store is open, so the player's data has a fresh preference file behind
        // it.
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    }
    void TearDown() override {
        Resources::clearCache();
        Locale::setOverride("");
        Prefs::close();
    }

    // Registers one template per item (root component "ShopTestItem") and a GameFlowData holding them.
    GameFlowData& makeFlow(const std::vector<Item>& dolls, const std::vector<Item>& vehicles = {},
                           const std::vector<Item>& kits = {}, const std::vector<Item>& props = {}) {
        // Registers the items of one category and returns their paths in the order given. Category
        // "Doll" with id 3 becomes "Test/Doll3", so ids must differ within a category but may
        // repeat across categories. An empty list gives an empty array, not null.
        auto pool = [](const char* category, const std::vector<Item>& items) {
            Json paths = Json::array();
            for (const Item& item : items) {
                std::string path = std::string("Test/") + category + std::to_string(item.id);
                Json node = {{"name", path},
                             {"components",
                              {{{"type", "ShopTestItem"},
                                {"id", item.id},
                                {"price", item.price},
                                {"itemName", item.name}}}}};
                Resources::add(path, node);
                paths.push_back(path);
            }
            return paths;
        };
        Json node = {{"name", "GameFlowData"},
                     {"components",
                      {{{"type", "GameFlowData"},
                        {"dollPoolPrefab", pool("Doll", dolls)},
                        {"vehiclePoolPrefab", pool("Vehicle", vehicles)},
                        {"kitPoolPrefab", pool("Kit", kits)},
                        {"propPoolPrefab", pool("Prop", props)}}}}};
        // The pools name their items by path, so the item templates are registered before this
        // instantiation.
        return *instantiate(Resources::add("Test/GameFlowData", node))->getComponent<GameFlowData>();
    }

    // Declared before the engine and therefore destroyed after it, which keeps the folder on disk
    // for the engine's whole life.
    TempDir tmp;
    Engine engine;
    PlayerPersistentData* player = nullptr;
};

} // namespace sd::test
