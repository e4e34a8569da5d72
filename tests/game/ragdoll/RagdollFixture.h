#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/StandInController.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

#include <gtest/gtest.h>

namespace sd::test {

// A headless engine without gravity and dolls from the real templates; tests that need a game
// controller make a stand-in one (standInController).
class RagdollTest : public ::testing::Test {
protected:
    Engine engine;

    RagdollTest() {
        Physics::setGravity(Vector3::zero());
        Time::setFixedDeltaTime(1.f / 60); // the gameplay's step
    }
    ~RagdollTest() override { Physics::setGravity({0, -9.81f, 0}); }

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
