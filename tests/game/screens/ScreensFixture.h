#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/progress/PlayerPersistentData.h"
#include "support/FreshPlayerData.h"

#include <gtest/gtest.h>
#include <string>

namespace sd::test {

// A fresh engine, preference store and data directory, in normal game mode.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override { GameData::gameMode = GameMode::NORMAL; }
    void TearDown() override {
        GameData::gameMode = GameMode::NORMAL;
        GameDataEditorMode::id_level_current = 0;
    }

    PlayerPersistentData& makePlayer() {
        return GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    }

    // A new object with component T, under `parent` when given.
    template <typename T> T& make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::create(name, parent ? &parent->transform() : nullptr).addComponent<T>();
    }

    // Frames of `dt` until `seconds` of game time have passed.
    void runFor(float seconds, float dt = 1.f / 60.f) { engine.run(int(seconds / dt + 0.5f), dt); }

    Engine engine;
    test::FreshPlayerData player;
};

} // namespace sd::test
