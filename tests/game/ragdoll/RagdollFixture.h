#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

#include <gtest/gtest.h>

namespace sd::test {

// A headless engine without gravity, a doll from the real templates, and a game
// controller that never became active (so it builds no level of its own)
// standing in a chosen game state.
class RagdollTest : public ::testing::Test {
protected:
    Engine engine;

    RagdollTest() {
        Physics::setGravity(Vector3::zero());
        Time::setFixedDeltaTime(1.f / 60); // the gameplay's step
    }
    ~RagdollTest() override { Physics::setGravity({0, -9.81f, 0}); }

    GameController& controller(GAMESTATE state = GAMESTATE::SIMULATING) {
        GameObject& object = GameObject::create("GameController");
        object.setActive(false);
        auto& gc = object.addComponent<GameController>();
        GameController::instance = Ref<GameController>(gc);
        gc.setState(state);
        return gc;
    }

    // The doll after its first frame: parts set up and joints made.
    Doll& doll(const char* path = "Doll/Doll0", Vector3 position = {0, 0, 0}) {
        GameObject* object = instantiate(path);
        EXPECT_NE(object, nullptr) << path;
        object->transform().setPosition(position);
        engine.frame(1.f / 60);
        return *object->getComponent<Doll>();
    }

    static DollPart& part(Doll& d, const char* name) { return d.getPart(name); }
    static Rigidbody& body(Doll& d, const char* name) { return *d.getPart(name).rigidbody; }

    void seconds(float s) {
        for (int frames = int(s * 60 + 0.5f); frames > 0; --frames)
            engine.frame(1.f / 60);
    }
};

} // namespace sd::test
