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

// A fresh engine, an empty preference store and English as the device language.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
        Locale::setOverride("English");
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        Locale::setOverride("");
        Prefs::close();
    }

    PlayerPersistentData& makePlayer() {
        return GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    }

    // A GameFlowData built from a template, with the given achievement pool and level list.
    GameFlowData& makeFlow(Json achievementPool = Json::array(), Json levelList = Json::array()) {
        Json node = {
            {"name", "GameFlowData"},
            {"components",
             {{{"type", "GameFlowData"}, {"achievementPool", achievementPool}, {"levelList", levelList}}}}};
        GameObject* object = instantiate(Resources::add("Test/GameFlowData", node));
        return *object->getComponent<GameFlowData>();
    }

    TempDir tmp;
    Engine engine;
};

} // namespace sd::test
