#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace sd::test {

// A headless engine without gravity at the gameplay's step, with the player's switches in a fresh
// preference store (sound and slow motion on).
class MechanicalTest : public ::testing::Test {
protected:
    static constexpr float step = 1.f / 60;

    TempDir tmp;
    Engine engine;
    PlayerPersistentData* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        player->setSound(true);
        player->setSlow(true);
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

    // A dynamic box; `dollPart` makes it count as a part of the doll for the hazards.
    Rigidbody& body(const char* name, Vector3 position, float mass = 1, bool dollPart = false) {
        GameObject& object = GameObject::create(name);
        object.transform().setPosition(position);
        Rigidbody& rb = object.addComponent<Rigidbody>();
        rb.setMass(mass);
        object.addComponent<BoxCollider>();
        if (dollPart) object.addComponent<DollPart>();
        return rb;
    }

    GameObject& spawn(const char* path, Vector3 position = {}) {
        GameObject* object = instantiate(path);
        EXPECT_NE(object, nullptr) << path;
        object->transform().setPosition(position);
        return *object;
    }

    // The real doll, launched with no push so its parts are free bodies floating in place.
    Doll& floatingDoll(Vector3 position) {
        Doll& d = *spawn("Doll/Doll0", position).getComponent<Doll>();
        engine.frame(step);
        d.StartSimulate(0, nullptr);
        d.NoVelocity();
        return d;
    }
};

} // namespace sd::test
