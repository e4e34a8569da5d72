#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/StandInController.h"
#include "game/hazards/Vehicle.h"
#include "game/hazards/VehicleWheel.h"
#include "game/progress/PlayerPersistentData.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace sd::test {

// A headless engine without gravity, the player's data on a fresh store, and a small car:
//   TestCar (Vehicle)
//     Body         rigid, no joint, carries the engine sound   -> core (nothing jointed above it)
//       Seat       fixed to Body                               -> core (Body has no joint)
//         Door     fixed to Seat, with a painted child         -> not core (Seat has a joint)
//       FrontWheel hinged to Body                              -> a wheel
//       wheelCover fixed to Body; lower-case "wheel"           -> a plain part
//       Cargo      tagged "CustomItem"                         -> no part at all
class VehicleTest : public ::testing::Test {
protected:
    TempDir tmp;
    Engine engine;
    PlayerPersistentData* player = nullptr;

    VehicleTest() {
        Physics::setGravity(Vector3::zero());
        Time::setFixedDeltaTime(1.f / 60);
        EXPECT_TRUE(Prefs::open(tmp / "prefs.db"));
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        Resources::add("Test/Car", Json::parse(R"({
          "name": "TestCar",
          "components": [{"type": "Vehicle", "id": 3, "breakForce": 1e12, "breakTorque": 1e12,
                          "targetVelocity": -600, "force": 300, "prefix": "OldCar",
                          "vehicleEngine": "engine-loop", "vehicleAudioPrefab": "Vehicle/VehicleAudio"}],
          "children": [{
            "name": "Body",
            "components": [{"type": "Rigidbody", "mass": 10, "isKinematic": true},
                           {"type": "BoxCollider", "size": [4, 1]},
                           {"type": "AudioSource", "loop": true, "playOnAwake": false}],
            "children": [
              {"name": "Seat", "position": [0, 1, 0],
               "components": [{"type": "Rigidbody", "mass": 2, "isKinematic": true},
                              {"type": "BoxCollider", "size": [1, 0.5]},
                              {"type": "FixedJoint", "connectedBody": {"ref": "Body"}}],
               "children": [
                 {"name": "Door", "position": [0, 1, 0],
                  "components": [{"type": "Rigidbody", "mass": 4, "isKinematic": true},
                                 {"type": "BoxCollider", "size": [1, 1]},
                                 {"type": "FixedJoint", "connectedBody": {"ref": "Body/Seat"}}],
                  "children": [{"name": "Paint", "components": [{"type": "SpriteRenderer"}]}]}]},
              {"name": "FrontWheel", "position": [1.5, -0.8, 0],
               "components": [{"type": "Rigidbody", "mass": 1, "isKinematic": true},
                              {"type": "CircleCollider", "radius": 0.5},
                              {"type": "HingeJoint", "connectedBody": {"ref": "Body"}}]},
              {"name": "wheelCover", "position": [-1.5, 0.6, 0],
               "components": [{"type": "Rigidbody", "mass": 1, "isKinematic": true},
                              {"type": "BoxCollider", "size": [0.5, 0.2]},
                              {"type": "FixedJoint", "connectedBody": {"ref": "Body"}}]},
              {"name": "Cargo", "tag": "CustomItem", "position": [0, 3, 0],
               "components": [{"type": "Rigidbody", "mass": 1, "isKinematic": true},
                              {"type": "BoxCollider", "size": [0.5, 0.5]}]}]
          }]
        })"));
    }
    ~VehicleTest() override {
        Prefs::close();
        Physics::setGravity({0, -9.81f, 0});
    }

    // An empty scene (a new one has gravity again) with the player's data.
    void freshScene() {
        engine.scenes().resetActive();
        Physics::setGravity(Vector3::zero());
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    }

    // A template instantiated and run for one frame: parts set up, joints made.
    template <typename V = Vehicle> V& vehicle(const char* path = "Test/Car") {
        GameObject* object = instantiate(path);
        EXPECT_NE(object, nullptr) << path;
        engine.frame(1.f / 60);
        V* v = object->getComponent<V>();
        EXPECT_NE(v, nullptr) << path;
        return *v;
    }

    static GameObject* find(Transform& t, std::string_view name) {
        if (t.gameObject().name() == name) return &t.gameObject();
        for (Transform* child : t.children())
            if (GameObject* found = find(*child, name)) return found;
        return nullptr;
    }

    static VehiclePart& part(Vehicle& v, std::string_view name) {
        for (const Ref<VehiclePart>& p : v.parts)
            if (p && p->gameObject().name() == name) return *p;
        ADD_FAILURE() << "no part " << name;
        return *v.parts.front();
    }

    // Breaks a part's joint through the physics: a weak joint and a hard pull.
    void tearOff(VehiclePart& p) {
        p.partJoint->setBreakForce(1);
        p.rigidbody->addForce({0, 500, 0}, ForceMode::Impulse);
        engine.frame(1.f / 60);
    }

    void seconds(float s) {
        for (int frames = int(s * 60 + 0.5f); frames > 0; --frames)
            engine.frame(1.f / 60);
    }
};

} // namespace sd::test
