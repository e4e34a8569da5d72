#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/StandInController.h"
#include "game/hazards/Arrow.h"
#include "game/hazards/Explosive.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/Ground.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace sd::test {

// A headless engine without gravity at the gameplay's step, sound on in a fresh preference store, and
// a game controller that never became active (so it builds no level) standing in a chosen state.
class ExplosivesTest : public ::testing::Test {
protected:
    static constexpr float step = 1.f / 60;

    TempDir tmp;
    Engine engine;

    void SetUp() override {
        ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
        GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>().setSound(true);
        Physics::setGravity(Vector3::zero());
        Time::setFixedDeltaTime(step);
    }
    void TearDown() override {
        Physics::setGravity({0, -9.81f, 0});
        Prefs::close();
    }

    void seconds(float s) {
        for (int frames = int(s * 60 + 0.5f); frames > 0; --frames)
            engine.frame(step);
    }

    static Rigidbody& body(const char* name, Vector3 position, float mass = 1) {
        GameObject& object = GameObject::create(name);
        object.transform().setPosition(position);
        Rigidbody& rb = object.addComponent<Rigidbody>();
        rb.setMass(mass);
        object.addComponent<BoxCollider>();
        return rb;
    }

    // A static box: plain scenery, ground, or a trigger zone.
    static BoxCollider& scenery(const char* name, Vector3 position, Vector3 size, bool ground = false,
                                bool trigger = false) {
        GameObject& object = GameObject::create(name);
        object.transform().setPosition(position);
        auto& box = object.addComponent<BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        if (ground) object.addComponent<Ground>();
        return box;
    }

    static Explosive& explosive(Vector3 position, float blowForce = 100, float blowRadius = 5) {
        Rigidbody& rb = body("Barrel", position);
        auto& e = rb.gameObject().addComponent<Explosive>();
        e.triggerForce = 20;
        e.blowForce = blowForce;
        e.blowRadius = blowRadius;
        return e;
    }

    // Kinematic, with a thin trigger collider along its right direction, like the arrow template.
    static Arrow& arrow(Vector3 position, float degrees = 0, float speed = 30) {
        GameObject& object = GameObject::create("Arrow");
        object.transform().setPosition(position);
        object.transform().setEulerAngles({0, 0, degrees});
        object.addComponent<Rigidbody>().setIsKinematic(true);
        auto& box = object.addComponent<BoxCollider>();
        box.setSize({1, 0.1f, 1});
        box.setIsTrigger(true);
        auto& a = object.addComponent<Arrow>();
        a.speed = speed;
        return a;
    }

    // The real doll, launched with no push so its parts are free bodies floating in place.
    Doll& floatingDoll(Vector3 position) {
        GameObject* object = instantiate("Doll/Doll0");
        EXPECT_NE(object, nullptr);
        object->transform().setPosition(position);
        engine.frame(step);
        Doll& d = *object->getComponent<Doll>();
        d.StartSimulate(0, nullptr);
        d.NoVelocity();
        return d;
    }
};

} // namespace sd::test
